// The real checker on a virtual X display: a fingerprint typed into its field and copied stays
// on the clipboard after the program has ended, by its close button or at the session's end, and
// another process reads it there.
#include "await_condition.h"
#include "bundle_copy.h"
#include "child_process.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Places in the checker's window, from its top-left corner: the title bar is 30 pixels high,
// its close button 45 pixels from the right edge of the 485 pixels wide window.
constexpr int kFingerprintFieldX = 120, kFingerprintFieldY = 30 + 91 + 25;
constexpr int kCopyLinkX = 419, kCopyLinkY = 30 + 104 + 6;
constexpr int kCloseButtonX = 485 - 45 + 12, kCloseButtonY = 3 + 12;

struct EndCase {
  const char* name;
  bool closeButton;  // else the session's end (SIGTERM)
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class ClipboardAfterTheEnd : public testing::TestWithParam<EndCase> {
 protected:
  // xdotool with `args`; its output.
  std::string Xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const auto run = RunCaptured({.argv = args, .environment = env_, .errorWithOutput = true});
    EXPECT_EQ(run.exitCode, 0) << args[1] << ": " << run.out;
    return run.out;
  }
  // The shown window called `title`, waiting up to `limit`; "" when none comes.
  std::string WindowCalled(const std::string& title, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      const auto found = RunCaptured({.argv = {"xdotool", "search", "--onlyvisible", "--name", title},
                                      .environment = env_,
                                      .errorWithOutput = true});
      if (found.exitCode == 0 && !found.out.empty()) return found.out.substr(0, found.out.find('\n'));
      std::this_thread::sleep_for(50ms);
    }
    return "";
  }
  void Click(const std::string& window, int x, int y) {
    Xdotool({"mousemove", "--sync", "--window", window, std::to_string(x), std::to_string(y), "click", "1"});
  }
  std::string Clipboard() {
    return RunCaptured({.argv = {"xclip", "-o", "-selection", "clipboard"}, .environment = env_}).out;
  }

  std::vector<std::string> env_;
};

TEST_P(ClipboardAfterTheEnd, HoldsTheCopiedFingerprint) {
  const EndCase& c = GetParam();
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  env_ = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb"};

  ScratchFolder folder;
  RunningProgram program({InstallFromBundle(folder, "sorquel")}, env_);
  ASSERT_TRUE(program.Started());
  const std::string window = WindowCalled("Sorquel V1.0", 20s);
  ASSERT_FALSE(window.empty()) << "no window";

  const std::string fingerprint = "0B96E9EA078F22796153FCEE69AC0F0D";
  // The click on the field gives the window the keyboard.
  Click(window, kFingerprintFieldX, kFingerprintFieldY);
  ASSERT_TRUE(Await([&] { return Xdotool({"getwindowfocus"}).rfind(window, 0) == 0; }, 10s)) << "no focus";
  Xdotool({"type", "--delay", "20", fingerprint});
  Click(window, kCopyLinkX, kCopyLinkY);
  // The program owns the clipboard now; before the end it serves the text itself.
  ASSERT_TRUE(Await([&] { return Clipboard() == fingerprint; }, 10s)) << "the copy did not happen: " << Clipboard();

  if (c.closeButton)
    Click(window, kCloseButtonX, kCloseButtonY);
  else
    program.Signal(SIGTERM);
  const auto status = program.WaitFor(30s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);

  EXPECT_EQ(Clipboard(), fingerprint);
}

INSTANTIATE_TEST_SUITE_P(Ends, ClipboardAfterTheEnd,
                         testing::Values(EndCase{"close_button", true}, EndCase{"session_end", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
