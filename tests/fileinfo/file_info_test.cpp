// The file-information group: size texts, the background digest and which digest is shown.
#include "file_digest.h"
#include "file_info.h"
#include "recording_form.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

using namespace inspector;

namespace fs = std::filesystem;

namespace {

// A byte count and the exact text FormatSizeField must give for it.
struct SizeCase {
  int64_t size;
  const char* field;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.size; }

class SizeField : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SizeField, CommaAndFullStop) {
  // The pair is the grouping separator and then the decimal separator, as "1,023" and "1.13" in
  // the rows show.
  EXPECT_EQ(FormatSizeField(GetParam().size, {",", "."}), GetParam().field);
}

// Rows cover the unit thresholds 1024, 1048576 and 1073741824. 1152 / 1024 = 1.125 is expected as
// "1.13". 1048575 stays in KB as "1024.00 KB", since MB starts only at 1048576. Zero gets an empty
// grouped number but "0 Byte(s)", and -1 stays in bytes.
INSTANTIATE_TEST_SUITE_P(Sizes, SizeField, ::testing::Values(
    SizeCase{0, " 字节 ( 0 Byte(s) )"},
    SizeCase{5, "5 字节 ( 5 Byte(s) )"},
    SizeCase{1023, "1,023 字节 ( 1023 Byte(s) )"},
    SizeCase{1024, "1,024 字节 ( 1.00 KB )"},
    SizeCase{1152, "1,152 字节 ( 1.13 KB )"},
    SizeCase{1536, "1,536 字节 ( 1.50 KB )"},
    SizeCase{1048575, "1,048,575 字节 ( 1024.00 KB )"},
    SizeCase{1048576, "1,048,576 字节 ( 1.00 MB )"},
    SizeCase{1234567, "1,234,567 字节 ( 1.18 MB )"},
    SizeCase{1073741823, "1,073,741,823 字节 ( 1024.00 MB )"},
    SizeCase{1073741824, "1,073,741,824 字节 ( 1.00 GB )"},
    SizeCase{3221225472, "3,221,225,472 字节 ( 3.00 GB )"},
    SizeCase{-1, "-1 字节 ( -1 Byte(s) )"}));

TEST(SizeFieldSeparators, FullStopAndCommaOrNoGrouping) {
  EXPECT_EQ(FormatSizeField(1234567, {".", ","}), "1.234.567 字节 ( 1,18 MB )");
  // An empty grouping separator turns grouping off, while the decimal separator still applies.
  EXPECT_EQ(FormatSizeField(1234567, {"", "."}), "1234567 字节 ( 1.18 MB )");
}

class FileInfoTest : public ::testing::Test {
 protected:
  // The content depends only on the index, so a given size always gives the same bytes. The
  // ofstream closes on return, so the caller reads the whole file.
  std::string MakeFile(const std::string& name, size_t size) {
    const auto path = (dir / name).string();
    std::ofstream out(path, std::ios::binary);
    for (size_t i = 0; i < size; ++i) out.put(static_cast<char>((i * 7919) % 251));
    return path;
  }

  // The digest that md5sum gives, upper-cased.
  static std::string Md5sum(const std::string& path) {
    const CapturedRun run = RunCaptured({.argv = {"/usr/bin/md5sum", path}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // md5sum prints the 32 hex digits first and then the file name.
    std::string digest = run.out.substr(0, 32);
    for (char& c : digest) c = static_cast<char>(toupper(c));
    return digest;
  }

  // Waits until every digest has ended, then runs the calls they posted; there must be `count`.
  static void RunDigests(RecordingForm& form, int count) {
    // Waiting first ensures every posted call is queued before RunPosted runs them on this thread
    // and counts them.
    WaitForMD5Threads();
    ASSERT_EQ(form.RunPosted(), count);
  }

  ScratchFolder scratch;
  // Declared after `scratch`, so it is initialised from a folder that already exists.
  const fs::path dir{scratch.Path()};
};

TEST_F(FileInfoTest, DigestMatchesMd5sumAlsoForAnEmptyFile) {
  // Sizes 0, 1 and 3,145,728 bytes.
  for (size_t size : {size_t{0}, size_t{1}, size_t{3 << 20}}) {
    const auto path = MakeFile("f" + std::to_string(size) + ".apk", size);
    EXPECT_EQ(FileMD5(path), Md5sum(path)) << size;
  }
  // The well-known MD5 of empty input.
  EXPECT_EQ(FileMD5(MakeFile("empty", 0)), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(FileInfoTest, ShowsPathSizeAndDigest) {
  RecordingForm form;
  const auto path = MakeFile("one.apk", 1152);
  ShowFileInfo(form, path);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit6), path);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit8), FormatSizeField(1152, plat::RegionalNumberSeparators()));
  // The digest reaches the form only through a posted call, so before RunDigests the field is
  // still empty.
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit7), "");  // only through the GUI thread
  RunDigests(form, 1);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit7), Md5sum(path));
}

// A folder, a named pipe and a missing path each leave every edit untouched and start no digest
// thread.
TEST_F(FileInfoTest, AFolderOrAMissingPathChangesNothing) {
  RecordingForm form;
  fs::create_directory(dir / "folder.apk");
  ShowFileInfo(form, (dir / "folder.apk").string());
  // A named pipe is no file either: hashing it would wait for a writer for ever.
  ASSERT_EQ(mkfifo((dir / "pipe.apk").c_str(), 0600), 0);
  ShowFileInfo(form, (dir / "pipe.apk").string());
  ShowFileInfo(form, (dir / "missing.apk").string());
  EXPECT_TRUE(form.edits.empty());
  RunDigests(form, 0);  // no thread was started
}

// The 67,108,864-byte file is started first. Whatever order the posted calls run in, the field
// must end with the digest of the path last shown.
TEST_F(FileInfoTest, TheFieldEndsWithTheDigestOfTheFileShown) {
  RecordingForm form;
  const auto large = MakeFile("large.apk", 64 << 20);
  const auto small = MakeFile("small.apk", 10);
  ShowFileInfo(form, large);
  ShowFileInfo(form, small);
  RunDigests(form, 2);  // in whatever order they finish
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit6), small);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit7), Md5sum(small));
}

TEST_F(FileInfoTest, AFileThatCannotBeReadEndsTheThreadSilently) {
  RecordingForm form;
  EXPECT_THROW(FileMD5((dir / "vanished.apk").string()), EAppError);
  // FileMD5 throws for this path, so the thread must end without posting anything and without
  // letting the error escape.
  TMD5Thread::Start(form, (dir / "vanished.apk").string(), 1);
  RunDigests(form, 0);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit7), "");
}

}  // namespace
