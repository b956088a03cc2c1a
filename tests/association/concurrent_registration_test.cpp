// Registrations run as the shell runs them, one inspector process each: the real program with
// the command-line word registerfiletype, eight at once, on Qt's offscreen platform, where a
// failure box would keep its process waiting. None may fail, and the store afterwards must be
// the store that one more registration in sequence leaves. And the desktop's tool that the
// routines run finds the store's lock free.
#include "bundle_copy.h"
#include "registry.h"
#include "scratch_folder.h"
#include "temp_data_home.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 10;
constexpr int kProcessesAtOnce = 8;

class ConcurrentRegistration : public testing::Test {
 protected:
  std::unique_ptr<RunningProgram> StartRegistration(const TempDataHome& home, const char* word = "registerfiletype",
                                                    const std::string& path = std::getenv("PATH")) const {
    return std::make_unique<RunningProgram>(
        std::vector<std::string>{inspector_, word},
        std::vector<std::string>{"XDG_DATA_HOME=" + home.Folder(), "QT_QPA_PLATFORM=offscreen", "PATH=" + path});
  }
  // Whether a registration ended normally within the time; one still running shows a box.
  static bool EndedNormally(RunningProgram& program) {
    const auto status = program.WaitFor(30s);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  // The store after `sequential` registrations, one after another.
  std::string StoreAfter(int sequential) const {
    TempDataHome home;
    for (int i = 0; i < sequential; ++i) EXPECT_TRUE(EndedNormally(*StartRegistration(home)));
    return ReadFile(plat::ClassesRootStorePath());
  }

  ScratchFolder programFolder_;
  const std::string inspector_ = InstallFromBundle(programFolder_, "pravina");
};

TEST_F(ConcurrentRegistration, EightAtOnceNeverFailAndLeaveTheStoreOfOne) {
  // The first registration creates ApkFile; every later one adds its qzpravina verb.
  const std::string expected = StoreAfter(2);
  ASSERT_NE(expected, "");
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDataHome home;
    ASSERT_TRUE(EndedNormally(*StartRegistration(home)));
    std::vector<std::unique_ptr<RunningProgram>> programs;
    for (int i = 0; i < kProcessesAtOnce; ++i) programs.push_back(StartRegistration(home));
    int failed = 0;
    for (auto& program : programs) failed += EndedNormally(*program) ? 0 : 1;
    EXPECT_EQ(failed, 0) << "registrations that showed the failure box";
    EXPECT_EQ(ReadFile(plat::ClassesRootStorePath()), expected);
    if (HasFailure()) break;
  }
}

// An update-desktop-database that tries the store's lock without waiting and writes down
// whether another process held it.
TEST_F(ConcurrentRegistration, TheDesktopDatabaseIsUpdatedWithTheStoresLockFree) {
  TempDataHome home;
  const std::string tools = home.Folder() + "/tools", record = home.Folder() + "/record";
  WriteText(tools + "/update-desktop-database",
            "#!/bin/sh\nif /usr/bin/flock -n '" + plat::ClassesRootStorePath() +
                ".lock' true; then echo free; else echo held; fi >> '" + record + "'\n");
  std::filesystem::permissions(tools + "/update-desktop-database", std::filesystem::perms::owner_all);
  for (const char* word : {"registerfiletype", "unregisterfiletype"})
    ASSERT_TRUE(EndedNormally(*StartRegistration(home, word, tools + ":/usr/bin:/bin"))) << word;
  EXPECT_EQ(ReadFile(record), "free\nfree\n");
}

}  // namespace
