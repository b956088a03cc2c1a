// The temporary folder from the environment, and the temporary copy's place: a folder of each
// process's own in it, private, made on first use and removed with what it holds.
#include "app_error.h"
#include "forked_child.h"
#include "scratch_folder.h"
#include "temp_copy.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace inspector;

namespace fs = std::filesystem;

namespace {

// A null value unsets the variable instead of setting it empty, so the cases can tell "not set"
// apart from "" as TEMP.
void Set(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

// Gives nullopt for an unset variable, so the destructor can unset it again rather than leave it
// set and empty.
std::optional<std::string> Saved(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Sets TEMP and TMPDIR for one test and restores them afterwards.
class TempEnvironment {
 public:
  TempEnvironment(const char* temp, const char* tmpdir) {
    Set("TEMP", temp);
    Set("TMPDIR", tmpdir);
  }
  ~TempEnvironment() {
    Set("TEMP", temp_ ? temp_->c_str() : nullptr);
    Set("TMPDIR", tmpdir_ ? tmpdir_->c_str() : nullptr);
  }

 private:
  // Default member initializers run before the constructor body, so these capture the values from
  // before the test's Set calls overwrite them.
  std::optional<std::string> temp_ = Saved("TEMP"), tmpdir_ = Saved("TMPDIR");
};

struct FolderCase {
  const char* name;
  const char* temp;    // nullptr: not set
  const char* tmpdir;  // nullptr: not set
  const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

// TEMP wins over TMPDIR, an empty TEMP counts as unset and falls through to TMPDIR, and "/tmp" is
// used when neither is set.
const FolderCase kFolderCases[] = {
    {"temp_first", "/data/temp", "/data/tmpdir", "/data/temp"},
    {"tmpdir_without_temp", nullptr, "/data/tmpdir", "/data/tmpdir"},
    {"tmpdir_for_empty_temp", "", "/data/tmpdir", "/data/tmpdir"},
    {"tmp_without_either", nullptr, nullptr, "/tmp"},
};

class TempFolderTest : public testing::TestWithParam<FolderCase> {};

TEST_P(TempFolderTest, FollowsTheEnvironment) {
  const FolderCase& c = GetParam();
  TempEnvironment environment(c.temp, c.tmpdir);
  EXPECT_EQ(plat::TempFolder(), c.folder);
}

INSTANTIATE_TEST_SUITE_P(Environment, TempFolderTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TemporaryCopy, LivesInAPrivateFolderOfTheProcessUntilTheFolderIsRemoved) {
  ScratchFolder temp;
  // Pointing TEMP at a scratch folder keeps the made folder out of the real temporary folder and
  // lets the test check that it lies directly inside.
  TempEnvironment environment(temp.Path().c_str(), nullptr);
  const fs::path copy = TemporaryApkPath();
  EXPECT_EQ(copy.filename(), "pravina3.apk");
  const fs::path folder = copy.parent_path();
  EXPECT_EQ(folder.parent_path(), fs::path(temp.Path()));
  EXPECT_EQ(folder.filename().string().rfind("pravina-", 0), 0u) << folder;
  struct stat info;
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  // The 07777 mask keeps the setuid, setgid and sticky bits too, so any of them set would fail the
  // check along with group or other access.
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
  EXPECT_EQ(TemporaryApkPath(), copy);  // the same folder for the whole run

  MakeTemporaryCopy(std::string(FIXTURES_DIR) + "/sample.apk", copy);
  ASSERT_TRUE(fs::exists(copy));
  RemoveTemporaryFolder();
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::is_empty(temp.Path()));
  // A second removal with no folder left must not throw; an exception here would fail the test.
  RemoveTemporaryFolder();  // nothing left to remove

  const fs::path next = TemporaryApkPath();
  // After removal the next call makes a fresh folder under a new name rather than reusing the old
  // one.
  EXPECT_NE(next.parent_path(), folder);
  EXPECT_TRUE(fs::is_directory(next.parent_path()));
  RemoveTemporaryFolder();
}

TEST(TemporaryCopy, TwoProcessesNeverShareTheFolder) {
  ScratchFolder temp;
  TempEnvironment environment(temp.Path().c_str(), nullptr);
  ForkedChild child([] { return TemporaryApkPath(); });
  const ForkedChild::Outcome outcome = child.Wait();
  ASSERT_TRUE(outcome.exited);
  const std::string childPath = outcome.output;
  // The child's output is whatever its function returned; the prefix check keeps an error text
  // from passing as a path.
  ASSERT_EQ(childPath.rfind(temp.Path() + "/", 0), 0u) << childPath;  // a path, not an error text
  const std::string ownPath = TemporaryApkPath();
  EXPECT_NE(fs::path(childPath).parent_path(), fs::path(ownPath).parent_path());
  RemoveTemporaryFolder();
}

TEST(TemporaryCopy, AFolderThatCannotBeMadeStopsWithTheFileError) {
  TempEnvironment environment("/nonexistent/temp", nullptr);
  try {
    TemporaryApkPath();
    FAIL() << "no error";
  } catch (const EAppError& error) {
    // The error names the folder template with its XXXXXX placeholder still in it, together with
    // ENOENT for the missing parent.
    EXPECT_STREQ(error.what(), FileCreateError("/nonexistent/temp/pravina-XXXXXX", ENOENT).what());
  }
}

}  // namespace
