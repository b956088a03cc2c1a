// The fingerprint of one signature entry that both programs' routines share
// (ExtractSignatureEntry, then FingerprintSignatureFile), on generated packages: its text, its
// stops and their boxes, its scratch files and its lock.
#include "signature_entry.h"

#include "app_error.h"
#include "entry_walk.h"
#include "private_program_folder.h"
#include "read_file.h"
#include "recording_user.h"
#include "scratch_folder.h"
#include "sign_test_support.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

constexpr const char* kNoBox = "";
constexpr const char* kOpensslBox = "openssl.exe文件丢失，请重新安装本程序";

// Extracts the first signature entry of `kind` of package `name` into `scratchFolder`, as a
// pass of either program does; gives whether a signature file was saved.
bool Extract(const std::string& name, std::string_view kind, const std::string& scratchFolder,
             TSignatureScratch& scratch) {
  TArchiveReader reader;
  TMemoryStream buffer;
  bool saved = false;
  WalkEntries(reader, Package(name), [&](uint32_t index, const std::string& path) {
    if (!IsSignatureEntry(path, kind, kInspectorSeparators)) return TWalk::Next;
    saved = ExtractSignatureEntry(reader, index, path, kInspectorSeparators, scratchFolder, buffer, scratch);
    return TWalk::Stop;
  });
  return saved;
}

struct EntryCase {
  const char* name;
  const char* package;
  std::string_view kind;
  std::set<std::string> companions;  // the program folder, which is the scratch folder too
  const char* missingText;           // the pass's text for a missing signature file
  bool saved;                        // ExtractSignatureEntry saved a signature file
  bool finished;                     // FingerprintSignatureFile went on to the tool
  const char* certificate;           // letter of the fingerprinted certificate, "" for none
  const char* box;
  std::set<std::string> left;        // the folder afterwards
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

const EntryCase kEntryCases[] = {
    {"rsa", "one_rsa", kRsaKind, kCompanions, kRsaFileMissing, true, true, "A", kNoBox, kCompanions},
    {"dsa", "one_dsa", kDsaKind, kCompanions, kRsaFileMissing, true, true, "B", kNoBox, kCompanions},
    // The conversion leaves no certificate file: nothing runs after it, nothing is reported.
    {"garbage", "garbage_rsa", kRsaKind, kCompanions, kRsaFileMissing, true, true, "", kNoBox, kCompanions},
    // An entry without bytes saves nothing; the box is the pass's text.
    {"empty_rsa_text", "empty_rsa", kRsaKind, kCompanions, kRsaFileMissing, false, false, "", kRsaFileMissing,
     kCompanions},
    {"empty_dsa_text", "empty_rsa", kRsaKind, kCompanions, kDsaFileMissing, false, false, "", kDsaFileMissing,
     kCompanions},
    // Without openssl.exe the saved signature file stays; the tool is checked before the file.
    {"rsa_no_openssl", "one_rsa", kRsaKind, kWithoutOpenssl, kRsaFileMissing, true, false, "", kOpensslBox,
     {"7z.dll", "CERT.RSA"}},
    {"dsa_no_openssl", "one_dsa", kDsaKind, kWithoutOpenssl, kRsaFileMissing, true, false, "", kOpensslBox,
     {"7z.dll", "CERT.DSA"}},
    {"empty_no_openssl", "empty_rsa", kRsaKind, kWithoutOpenssl, kRsaFileMissing, false, false, "", kOpensslBox,
     kWithoutOpenssl},
};

class FingerprintEntryTest : public testing::TestWithParam<EntryCase> {};

TEST_P(FingerprintEntryTest, FingerprintsOrStopsWithItsBox) {
  const EntryCase& c = GetParam();
  const PrivateProgramFolder folder(c.companions);
  RecordingUser user;
  TSignatureScratch scratch;
  EXPECT_EQ(Extract(c.package, c.kind, folder.Path(), scratch), c.saved);
  EXPECT_TRUE(scratch.lock.Held());
  std::string md5Finger;
  EXPECT_EQ(FingerprintSignatureFile(scratch, c.missingText, md5Finger), c.finished);
  EXPECT_EQ(md5Finger, *c.certificate ? CertificateMd5(c.certificate[0]) + "\n" : "");
  EXPECT_FALSE(scratch.lock.Held());
  ExpectErrorBoxes(user, c.box);
  EXPECT_EQ(folder.Files(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Entries, FingerprintEntryTest, testing::ValuesIn(kEntryCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FingerprintEntryTest, ToolErrorTextIsKeptWithoutItsColons) {
  const PrivateProgramFolder folder(kCompanions);
  RecordingUser user;
  TSignatureScratch scratch;
  ASSERT_TRUE(Extract("nocert_rsa", kRsaKind, folder.Path(), scratch));
  std::string md5Finger;
  EXPECT_TRUE(FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger));
  EXPECT_NE(md5Finger.find("Unable to load certificate"), std::string::npos) << md5Finger;
  EXPECT_EQ(md5Finger.find(':'), std::string::npos) << md5Finger;
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

// A signature file left behind by a fingerprint that found no openssl.exe is not taken for the
// entry of a later package whose entry of that name gives no bytes.
TEST(FingerprintEntryTest, LeftoverSignatureFileIsNotTakenForAnEmptyEntry) {
  const PrivateProgramFolder folder(kWithoutOpenssl);
  RecordingUser user;
  std::string md5Finger;
  {
    TSignatureScratch scratch;
    Extract("one_rsa", kRsaKind, folder.Path(), scratch);
    ASSERT_FALSE(FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger));
  }
  ASSERT_TRUE(folder.Files().count("CERT.RSA"));
  folder.Add("openssl.exe");
  user.boxes.clear();
  TSignatureScratch scratch;
  EXPECT_FALSE(Extract("empty_rsa", kRsaKind, folder.Path(), scratch));
  EXPECT_EQ(folder.Files(), kCompanions);
  EXPECT_FALSE(FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger));
  EXPECT_EQ(md5Finger, "");
  ExpectErrorBoxes(user, kRsaFileMissing);
}

// The scratch files are never written through a symbolic link planted at their names: one at
// the signature file's name makes the extraction fail, one at the certificate file's name is
// replaced by the conversion's own file.
TEST(FingerprintEntryTest, ScratchFilesAreNotWrittenThroughSymbolicLinks) {
  for (const char* planted : {"CERT.RSA", "CERT.PEM"}) {
    SCOPED_TRACE(planted);
    const PrivateProgramFolder folder(kCompanions);
    const ScratchFolder elsewhere;
    RecordingUser user;
    const std::string target = elsewhere.Write("target", "keep");
    std::filesystem::create_symlink(target, folder.Path() + "/" + planted);
    TSignatureScratch scratch;
    if (std::string(planted) == "CERT.RSA") {
      EXPECT_THROW(Extract("one_rsa", kRsaKind, folder.Path(), scratch), EAppError);
    } else {
      ASSERT_TRUE(Extract("one_rsa", kRsaKind, folder.Path(), scratch));
      std::string md5Finger;
      EXPECT_TRUE(FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger));
      EXPECT_EQ(md5Finger, CertificateMd5('A') + "\n");
      EXPECT_EQ(folder.Files(), kCompanions);
    }
    EXPECT_EQ(ReadFile(target), "keep");
    EXPECT_TRUE(user.boxes.empty());
  }
}

// The lock that keeps instances apart is taken on the scratch folder itself, never through a
// symbolic link standing at its path: such a folder gives the signature file's create error,
// and nothing is written where the link points.
TEST(FingerprintEntryTest, ScratchFolderBehindASymbolicLinkIsRefused) {
  const PrivateProgramFolder folder(kCompanions);
  const ScratchFolder elsewhere;
  RecordingUser user;
  const std::string link = elsewhere.Path() + "/link";
  std::filesystem::create_symlink(folder.Path(), link);
  TSignatureScratch scratch;
  try {
    Extract("one_rsa", kRsaKind, link, scratch);
    ADD_FAILURE() << "no error";
  } catch (const EAppError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + link + "/CERT.RSA\".", 0), 0u) << error.what();
  }
  EXPECT_FALSE(scratch.lock.Held());
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

}  // namespace
