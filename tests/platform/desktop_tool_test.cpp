// RunDesktopTool on real tools (the runner tests' child program, found on PATH, and cat): how
// each run ends, what it captures up to the bound, the input it gives; and the session's end,
// in a forked copy of the test whose signals it catches: a running tool is killed, after which
// only a tool that outlives the program still starts.
#include "desktop_tool.h"
#include "forked_child.h"
#include "scratch_folder.h"
#include "session_end_posix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using plat::ToolEnd;

// What the child program prints for out=N.
std::string Pattern(size_t size) {
  std::string text;
  for (size_t n = 0; n < size; ++n) text += static_cast<char>('a' + n % 26);
  return text;
}

struct ToolCase {
  const char* name;
  plat::ToolRequest request;
  ToolEnd end;
  int exitCode;
  std::string output;
};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

const char* Name(ToolEnd end) {
  switch (end) {
    case ToolEnd::Exited: return "exited";
    case ToolEnd::TimedOut: return "timed_out";
    case ToolEnd::SessionEnded: return "session_ended";
    case ToolEnd::Missing: return "missing";
    case ToolEnd::NotStarted: return "not_started";
  }
  return "?";
}

class DesktopTool : public testing::TestWithParam<ToolCase> {
 protected:
  // The child program, runner_child.exe, lies beside the tests.
  void SetUp() override { setenv("PATH", (std::string(TESTBIN_DIR) + ":" + std::getenv("PATH")).c_str(), 1); }
};

TEST_P(DesktopTool, EndsAsTheToolDoes) {
  const ToolCase& c = GetParam();
  const plat::ToolRun run = plat::RunDesktopTool(c.request);
  EXPECT_STREQ(Name(run.end), Name(c.end));
  EXPECT_EQ(run.exitCode, c.exitCode);
  EXPECT_EQ(run.output, c.output);
}

const ToolCase kToolCases[] = {
    {"exit_code", {.argv = {"runner_child.exe", "out=5", "exit=3"}, .deadline = 30s}, ToolEnd::Exited, 3, ""},
    {"ended_by_a_signal", {.argv = {"runner_child.exe", "term"}, .deadline = 30s}, ToolEnd::Exited, 128 + SIGTERM, ""},
    {"output_and_error",
     {.argv = {"runner_child.exe", "out=5", "err=E"}, .deadline = 30s, .captureOutput = true},
     ToolEnd::Exited, 0, "abcdeE"},
    {"output_beyond_the_bound",
     {.argv = {"runner_child.exe", "out=100000"}, .deadline = 30s, .captureOutput = true},
     ToolEnd::Exited, 0, Pattern(plat::kToolOutputLimit)},
    {"input_larger_than_the_socket_holds",
     {.argv = {"cat"}, .deadline = 30s, .input = std::string(1 << 20, 'x'), .captureOutput = true},
     ToolEnd::Exited, 0, std::string(plat::kToolOutputLimit, 'x')},
    {"deadline", {.argv = {"runner_child.exe", "hang"}, .deadline = 300ms}, ToolEnd::TimedOut, -1, ""},
    {"outliving_tool_at_its_deadline",
     {.argv = {"runner_child.exe", "hang"}, .deadline = 300ms, .outlivesProgram = true}, ToolEnd::TimedOut, -1, ""},
    {"missing", {.argv = {"no-such-desktop-tool"}, .deadline = 30s}, ToolEnd::Missing, -1, ""},
};

INSTANTIATE_TEST_SUITE_P(Tools, DesktopTool, testing::ValuesIn(kToolCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DesktopToolAtTheSessionEnd, KillsTheToolAndStartsOnlyOneThatOutlivesTheProgram) {
  const ScratchFolder folder;
  const std::string ran = folder.Path() + "/ran";
  ForkedChild child([&] {
    setenv("PATH", (std::string(TESTBIN_DIR) + ":" + std::getenv("PATH")).c_str(), 1);
    if (!plat::CatchSessionEndSignals()) return std::string("signals not caught");
    // The tool begins the session's end itself, so that the signal comes while it runs.
    const plat::ToolRun cut = plat::RunDesktopTool({.argv = {"sh", "-c", "kill -TERM $PPID; exec sleep 30"}, .deadline = 20s});
    const plat::ToolRun after = plat::RunDesktopTool({.argv = {"runner_child.exe", "touch=" + ran}, .deadline = 20s});
    const plat::ToolRun outliving =
        plat::RunDesktopTool({.argv = {"runner_child.exe", "exit=4"}, .deadline = 20s, .outlivesProgram = true});
    return std::string(Name(cut.end)) + " " + Name(after.end) + " " + Name(outliving.end) + " " +
           std::to_string(outliving.exitCode);
  });
  const ForkedChild::Outcome outcome = child.Wait();
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.output, "session_ended session_ended exited 4");
  EXPECT_FALSE(std::filesystem::exists(ran)) << "a tool started after the session's end had begun";
}

}  // namespace
