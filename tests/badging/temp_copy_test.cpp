// The temporary folder and the temporary copy's path from the environment.
#include "temp_copy.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

using namespace inspector;

namespace {

struct FolderCase {
  const char* name;
  const char* temp;    // nullptr: not set
  const char* tmpdir;  // nullptr: not set
  const char* folder;
};

const FolderCase kFolderCases[] = {
    {"temp_first", "/data/temp", "/data/tmpdir", "/data/temp"},
    {"tmpdir_without_temp", nullptr, "/data/tmpdir", "/data/tmpdir"},
    {"tmpdir_for_empty_temp", "", "/data/tmpdir", "/data/tmpdir"},
    {"tmp_without_either", nullptr, nullptr, "/tmp"},
};

class TempFolderTest : public testing::TestWithParam<FolderCase> {
 protected:
  void TearDown() override {
    Restore("TEMP", temp_);
    Restore("TMPDIR", tmpdir_);
  }
  static void Set(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  static void Restore(const char* name, const std::optional<std::string>& value) {
    Set(name, value ? value->c_str() : nullptr);
  }
  static std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  }
  std::optional<std::string> temp_ = Saved("TEMP"), tmpdir_ = Saved("TMPDIR");
};

TEST_P(TempFolderTest, FollowsTheEnvironment) {
  const FolderCase& c = GetParam();
  Set("TEMP", c.temp);
  Set("TMPDIR", c.tmpdir);
  EXPECT_EQ(plat::TempFolder(), c.folder);
  EXPECT_EQ(TemporaryApkPath(), std::string(c.folder) + "/pravina3.apk");
}

INSTANTIATE_TEST_SUITE_P(Environment, TempFolderTest, testing::ValuesIn(kFolderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
