// Registering and removing by the real inspector's command-line words with an
// update-desktop-database that never ends first on PATH: the program ends by itself at the tool's
// bound, and the session's end kills the tool at once; either way the association is done. A
// second instance with working tools, started meanwhile, is not held up behind the first.
#include "bundle_copy.h"
#include "hung_tool.h"
#include "registry.h"
#include "scratch_folder.h"
#include "temp_data_home.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

namespace {

using namespace std::chrono_literals;

struct HungCase {
  const char* name;
  const char* word;  // the command-line word
  int signal;        // sent once the tool has started; 0: none
};

void PrintTo(const HungCase& c, std::ostream* out) { *out << c.name; }

class HungDesktopDatabase : public testing::Test {
 protected:
  // The inspector with `word`, in the test's data folders, with `path` ("PATH=...", or none).
  RunningProgram Start(const std::string& word, const std::string& path = "") const {
    std::vector<std::string> environment = {"QT_QPA_PLATFORM=offscreen"};
    if (!path.empty()) environment.push_back(path);
    return RunningProgram({inspector_, word}, environment);
  }
  static bool EndsNormally(RunningProgram& program, std::chrono::milliseconds limit) {
    const auto status = program.WaitFor(limit);
    return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
  }
  static bool Registered() { return ReadFile(plat::ClassesRootStorePath()).find("qzgetinfo") != std::string::npos; }

  TempDataHome home_;
  ScratchFolder programFolder_;
  const std::string inspector_ = InstallFromBundle(programFolder_, "pravina");
};

class HungDesktopDatabaseEnds : public HungDesktopDatabase, public testing::WithParamInterface<HungCase> {};

TEST_P(HungDesktopDatabaseEnds, EndsTheProgramAndKillsTheTool) {
  const HungCase& c = GetParam();
  const bool registering = std::string(c.word) == "registerfiletype";
  if (!registering) {
    RunningProgram before = Start("registerfiletype");
    ASSERT_TRUE(EndsNormally(before, 60s)) << "the registration before did not end";
  }
  const HungTool tool("update-desktop-database");
  RunningProgram program = Start(c.word, tool.PathVariable());
  const auto started = tool.AwaitStart(60s);
  ASSERT_TRUE(started) << "the tool was never started";
  if (c.signal) {
    program.Signal(c.signal);
    EXPECT_TRUE(HungTool::EndsWithin(started->tool, 2s)) << "the tool outlives the session's end";
  }
  EXPECT_TRUE(EndsNormally(program, 60s)) << "still running, or not ended normally";
  EXPECT_TRUE(HungTool::EndsWithin(started->tool, 5s)) << "the tool outlives the program";
  EXPECT_EQ(Registered(), registering);
}

INSTANTIATE_TEST_SUITE_P(Words, HungDesktopDatabaseEnds,
                         testing::Values(HungCase{"register_at_the_bound", "registerfiletype", 0},
                                         HungCase{"register_at_the_session_end", "registerfiletype", SIGTERM},
                                         HungCase{"unregister_at_the_bound", "unregisterfiletype", 0},
                                         HungCase{"unregister_at_the_session_end", "unregisterfiletype", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HungDesktopDatabase, ASecondInstanceWithWorkingToolsIsNotHeldUp) {
  const HungTool tool("update-desktop-database");
  RunningProgram first = Start("registerfiletype", tool.PathVariable());
  ASSERT_TRUE(tool.AwaitStart(60s)) << "the tool was never started";
  RunningProgram second = Start("registerfiletype");
  EXPECT_TRUE(EndsNormally(second, 60s)) << "the second instance did not end";
  EXPECT_FALSE(first.WaitFor(0ms)) << "the second instance ended only after the first";
}

}  // namespace
