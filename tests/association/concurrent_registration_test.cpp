// Registrations run as the shell runs them, one inspector process each: the real program with
// the command-line word registerfiletype, eight at once, on Qt's offscreen platform, where a
// failure box would keep its process waiting. None may fail, and the store afterwards must be
// the store that one more registration in sequence leaves.
#include "registry.h"
#include "scratch_folder.h"
#include "temp_data_home.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kRounds = 10;
constexpr int kProcessesAtOnce = 8;

class ConcurrentRegistration : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* file : {"pravina", "7z.dll", "aapt.exe", "openssl.exe"})
      programFolder_.Copy(std::string(BUNDLE_DIR) + "/" + file, file);
  }
  std::unique_ptr<RunningProgram> StartRegistration(const TempDataHome& home) const {
    return std::make_unique<RunningProgram>(
        std::vector<std::string>{programFolder_.Path() + "/pravina", "registerfiletype"},
        std::vector<std::string>{"XDG_DATA_HOME=" + home.Folder(), "QT_QPA_PLATFORM=offscreen"});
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

}  // namespace
