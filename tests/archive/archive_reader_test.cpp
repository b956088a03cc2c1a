// The archive reader on the real 7-Zip library (the test folder's 7z.dll): entry order and
// paths, extracted bytes, the archive start search, and every failure text; the library and
// the package file released whatever the pass did.
#include "archive_reader.h"
#include "app_error.h"
#include "program_folder_testing.h"
#include "read_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kZips = ARCHIVE_TEST_ZIPS;

std::string OpenError(const std::string& package) {
  TArchiveReader reader;
  try {
    reader.Open(package);
  } catch (const EAppError& error) {
    return error.what();
  }
  return "(opened)";
}

// The entries of entries.zip, in archive order, as the reader names them. The folder "res" has
// no entry of its own, so it is not counted.
const std::string kEntryPaths[] = {
    "AndroidManifest.xml",         // deflated
    "META-INF",                    // folder
    "META-INF\\CERT.RSA",          // stored
    "res\\drawable-hdpi\\icon.png",  // stored
    "res\\raw\\big.bin",           // deflated, 400,000 bytes
    "assets\\ü中😀.txt",           // deflated, a character beyond U+FFFF
    "lib",                         // folder
    "empty.txt",                   // stored, no bytes
};

TEST(ArchiveReader, ListsEntriesInArchiveOrderAndExtractsTheirBytes) {
  TArchiveReader reader;
  reader.Open((kZips / "entries.zip").string());
  ASSERT_EQ(reader.ItemCount(), std::size(kEntryPaths));
  TMemoryStream stream;
  for (uint32_t index = 0; index < std::size(kEntryPaths); ++index) {
    SCOPED_TRACE(kEntryPaths[index]);
    EXPECT_EQ(reader.ItemPath(index), kEntryPaths[index]);
    stream.Clear();
    reader.Extract(index, stream);
    EXPECT_EQ(stream.Bytes(), ReadFile(kZips / "entries" / (std::to_string(index) + ".bin")));
  }
  reader.Close();
}

// One entry as the archive's central directory records it.
struct DirectoryEntry {
  std::string path;  // with "\\" between folders and no trailing separator
  uint32_t crc;
  uint32_t size;
};

uint32_t Le(const std::string& bytes, size_t at, int width) {
  uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
  return value;
}

// Reads the central directory of an archive that starts at offset 0 (no ZIP64): an account of
// the entries that does not depend on the library.
std::vector<DirectoryEntry> CentralDirectory(const fs::path& archive) {
  const std::string bytes = ReadFile(archive);
  size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  EXPECT_NE(end, std::string::npos) << archive;
  if (end == std::string::npos) return {};
  std::vector<DirectoryEntry> entries;
  size_t at = Le(bytes, end + 16, 4);
  for (uint32_t n = Le(bytes, end + 10, 2); n > 0; --n) {
    const uint32_t nameLength = Le(bytes, at + 28, 2);
    std::string path = bytes.substr(at + 46, nameLength);
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!path.empty() && path.back() == '\\') path.pop_back();
    entries.push_back({path, Le(bytes, at + 16, 4), Le(bytes, at + 24, 4)});
    at += 46 + nameLength + Le(bytes, at + 30, 2) + Le(bytes, at + 32, 2);
  }
  return entries;
}

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<uint8_t>(byte);
    for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// The generated archive and every APK fixture: the reader lists what the central directory
// holds, in its order, and each entry extracts to the recorded size and CRC. (not_zip.apk is the
// one fixture that is no archive.)
TEST(ArchiveReader, AgreesWithTheCentralDirectory) {
  std::vector<fs::path> archives = {kZips / "entries.zip"};
  for (const auto& file : fs::directory_iterator(FIXTURES_DIR))
    if (file.path().extension() == ".apk" && file.path().filename() != "not_zip.apk") archives.push_back(file.path());
  for (const fs::path& archive : archives) {
    SCOPED_TRACE(archive.string());
    const std::vector<DirectoryEntry> expected = CentralDirectory(archive);
    TArchiveReader reader;
    reader.Open(archive.string());
    ASSERT_EQ(reader.ItemCount(), expected.size());
    TMemoryStream stream;
    for (uint32_t index = 0; index < expected.size(); ++index) {
      EXPECT_EQ(reader.ItemPath(index), expected[index].path);
      stream.Clear();
      reader.Extract(index, stream);
      EXPECT_EQ(stream.Size(), expected[index].size) << expected[index].path;
      EXPECT_EQ(Crc32(stream.Bytes()), expected[index].crc) << expected[index].path;
    }
    reader.Close();
  }
}

TEST(ArchiveReader, ExtractAppendsToWhatTheStreamHolds) {
  TArchiveReader reader;
  reader.Open((kZips / "entries.zip").string());
  TMemoryStream stream;
  stream.Write("ab", 2);
  reader.Extract(3, stream);
  EXPECT_EQ(stream.Bytes(), "ab" + ReadFile(kZips / "entries" / "3.bin"));
}

TEST(ArchiveReader, FindsAnArchiveThatStartsWithinTheSearchLimit) {
  TArchiveReader reader;
  reader.Open((kZips / "prefix-at-limit.zip").string());
  ASSERT_EQ(reader.ItemCount(), std::size(kEntryPaths));
  EXPECT_EQ(reader.ItemPath(2), "META-INF\\CERT.RSA");
  TMemoryStream stream;
  reader.Extract(2, stream);
  EXPECT_EQ(stream.Bytes(), ReadFile(kZips / "entries" / "2.bin"));
}

TEST(ArchiveReader, DamagedEntryGivesItsBytesWithoutAnError) {
  TArchiveReader reader;
  reader.Open((kZips / "damaged.zip").string());
  TMemoryStream stream;
  EXPECT_NO_THROW(reader.Extract(0, stream));
  EXPECT_EQ(stream.Bytes(), ReadFile(kZips / "damaged.bin"));
}

TEST(ArchiveReader, OpenFailuresGiveTheSystemsTexts) {
  const std::string missing = (kZips / "no-such.apk").string();
  const struct {
    std::string package;
    std::string message;
  } cases[] = {
      {(kZips / "not-a-zip.apk").string(), "Incorrect function."},
      {std::string(FIXTURES_DIR) + "/not_zip.apk", "Incorrect function."},
      {(kZips / "prefix-beyond-limit.zip").string(), "Incorrect function."},
      {missing, "Cannot open file \"" + missing + "\". No such file or directory"},
      {kZips.string(), "Cannot open file \"" + kZips.string() + "\". Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    EXPECT_EQ(OpenError(c.package), c.message);
  }
}

// A named pipe given as the package: nobody writes to it, and the open must not wait for a
// writer; the reader gives an error instead of holding its caller for ever.
TEST(ArchiveReader, ANamedPipeIsNoArchiveAndNeverWaits) {
  const ScratchFolder scratch;
  const fs::path pipe = fs::path(scratch.Path()) / "pipe.apk";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  TArchiveReader reader;
  EXPECT_THROW(reader.Open(pipe.string()), EAppError);
}

class ArchiveLibraryFailure : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::testing::OverrideProgramFolder(folder.string());
  }
  void TearDown() override {
    plat::testing::OverrideProgramFolder("");
  }
  const ScratchFolder scratch;
  const fs::path folder{scratch.Path()};
};

TEST_F(ArchiveLibraryFailure, CreatingTheReaderGivesTheLibrarysTexts) {
  const struct {
    const char* what;
    std::string source;  // copied to 7z.dll in the program folder; empty: no 7z.dll there
    std::string message;
  } cases[] = {
      {"missing", "", "Error loading library 7z.dll"},
      {"not a library", (kZips / "not-a-zip.apk").string(), "Error loading library 7z.dll"},
      {"no entry points", FAKE_NO_ENTRY_POINTS, "7z.dll is not a 7z library"},
      {"CreateObject only", FAKE_CREATE_OBJECT_ONLY, "7z.dll is not a Format library"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(folder / "7z.dll");
    if (!c.source.empty()) fs::copy_file(c.source, folder / "7z.dll");
    try {
      TArchiveReader reader;
      ADD_FAILURE() << "created";
    } catch (const EAppError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"),
                                           fs::directory_iterator()));
}

bool LibraryLoaded() {
  void* handle = dlopen(TESTBIN_DIR "/7z.dll", RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(ArchiveReader, ReleasesLibraryAndFileOnEveryPath) {
  const struct {
    const char* what;
    std::string package;
    bool close;
  } cases[] = {
      {"closed pass", (kZips / "entries.zip").string(), true},
      {"pass left open", (kZips / "entries.zip").string(), false},
      {"refused file", (kZips / "not-a-zip.apk").string(), false},
  };
  ASSERT_FALSE(LibraryLoaded());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t descriptors = OpenDescriptors();
    try {
      TArchiveReader reader;
      EXPECT_TRUE(LibraryLoaded());
      reader.Open(c.package);
      TMemoryStream stream;
      reader.Extract(0, stream);
      if (c.close) reader.Close();
    } catch (const EAppError&) {
    }
    EXPECT_FALSE(LibraryLoaded());
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
}

}  // namespace
