// The clipboard's hand-over on a virtual X display. With an xclip that never ends first on PATH,
// the real inspector's package-name mode gives up at the hand-over's bound, saying on standard
// error that the text is lost, and the session's end cuts it at once; either way the program
// ends normally and the tool is killed. With the real xclip, a queued call and a due timer of a
// program do not run during the hand-over, and the text stays on the clipboard.
#include "bundle_copy.h"
#include "child_process.h"
#include "hung_tool.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr char kTimedOut[] = "xclip did not take the clipboard within";

struct BoundCase {
  const char* name;
  int signal;  // sent once xclip has started; 0: none
};

void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class HandOverBound : public testing::TestWithParam<BoundCase> {};

TEST_P(HandOverBound, EndsTheProgramAndKillsTheTool) {
  const BoundCase& c = GetParam();
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  const ScratchFolder programFolder, temp;
  const HungTool xclip("xclip");
  std::optional<HungTool::Started> started;
  std::thread sender([&] {
    started = xclip.AwaitStart(40s);
    if (started && c.signal) kill(started->parent, c.signal);
  });
  const CapturedRun run = RunCaptured(
      {.argv = {InstallFromBundle(programFolder, "pravina"), "copypname", std::string(FIXTURES_DIR) + "/sample.apk"},
       .environment = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb", "TEMP=" + temp.Path(), xclip.PathVariable()},
       .limit = 40s});
  sender.join();
  ASSERT_TRUE(started) << "xclip was never started: " << run.err;
  EXPECT_FALSE(run.timedOut) << "still running";
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find(kTimedOut) != std::string::npos, c.signal == 0) << run.err;
  EXPECT_TRUE(HungTool::EndsWithin(started->tool, 5s)) << "xclip still runs";
}

INSTANTIATE_TEST_SUITE_P(Ends, HandOverBound,
                         testing::Values(BoundCase{"at_the_bound", 0}, BoundCase{"at_the_session_end", SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HandOverWithTheRealXclip, RunsNoHandlerOfTheProgram) {
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  const std::vector<std::string> environment = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb"};
  const std::string text = "example.fixture.名称";
  const CapturedRun run = RunCaptured({.argv = {TESTBIN_DIR "/handover_tool", text}, .environment = environment, .limit = 40s});
  EXPECT_EQ(run.out, "handed over\n") << run.err;
  EXPECT_EQ(RunCaptured({.argv = {"xclip", "-o", "-selection", "clipboard"}, .environment = environment}).out, text);
}

}  // namespace
