// ManagedInspector.
#include "managed_inspector.h"

#include "bundle_copy.h"

namespace window_manager_test {

using namespace std::chrono_literals;

// GoogleTest prints a Place in its failure messages as "WxH at X,Y", for example 800x600 at 10,20.
void PrintTo(const Place& place, std::ostream* out) {
  *out << place.width << "x" << place.height << " at " << place.x << "," << place.y;
}

namespace {

// The inspector's window carries the application title.
constexpr char kInspectorTitle[] = "^Pravina$";

// The value of `name` in xdotool's `--shell` output ("NAME=value" lines); -1 when missing.
int ShellValue(const std::string& output, const std::string& name) {
  // stoi reads the digits after "=" and stops at the newline, so with "X=10\nY=20" the name "Y"
  // gives 20.
  const size_t at = output.find(name + "=");
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + name.size() + 1));
}

// With no newline the whole text comes back, since npos as a length takes the rest.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

// Each ASSERT ends SetUp at the first failure. Steps run in order: display, scratch folders,
// window manager, then the inspector, each needing the ones before it.
void ManagedInspector::SetUp() {
  auto started = window_test::VirtualDisplay::Start();
  ASSERT_TRUE(started) << "Xvfb did not start";
  display_.emplace(std::move(*started));
  home_ = std::make_unique<ScratchFolder>();
  temp_ = std::make_unique<ScratchFolder>();
  programFolder_ = std::make_unique<ScratchFolder>();
  // The bare XDG names unset those variables in every child, so each program sees only the scratch
  // HOME.
  env_ = {"DISPLAY=" + display_->Name(), "HOME=" + home_->Path(), "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
          "XDG_DATA_HOME", "XDG_RUNTIME_DIR"};

  windowManager_ = std::make_unique<RunningProgram>(std::vector<std::string>{"/usr/bin/openbox", "--sm-disable"}, env_);
  ASSERT_TRUE(windowManager_->Started()) << "openbox did not start (Debian package openbox)";
  // The window manager announces itself on the root window once it manages the screen.
  ASSERT_TRUE(Await(
      [&] {
        // Each try runs xprop again, and Await repeats it until "window id" appears or 20 s pass.
        return Run({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).out.find("window id") != std::string::npos;
      },
      20s))
      << "openbox does not manage the display";

  std::vector<std::string> inspectorEnv = env_;
  // Only the inspector gets the xcb platform and its own TEMP folder; the tools keep env_ alone.
  inspectorEnv.insert(inspectorEnv.end(), {"QT_QPA_PLATFORM=xcb", "TEMP=" + temp_->Path()});
  inspector_ = std::make_unique<RunningProgram>(
      std::vector<std::string>{InstallFromBundle(*programFolder_, "pravina")}, inspectorEnv);
  ASSERT_TRUE(inspector_->Started());
  // The assignment inside the predicate keeps the first visible window's id for the later checks.
  ASSERT_TRUE(Await([&] { return !(window_ = FirstLine(InspectorWindows())).empty(); }, 30s)) << "no window";
  // SetUp ends only once the focused window is the inspector's.
  ASSERT_TRUE(Await([&] { return Focused() == window_; }, 20s)) << "the window never got the focus";
}

void ManagedInspector::TearDown() {
  // The programs go before their display.
  inspector_.reset();
  windowManager_.reset();
  display_.reset();
}

CapturedRun ManagedInspector::Run(const std::vector<std::string>& argv) const {
  // Standard error joins standard output, so the out string carries both. The exit code is -1 when
  // the tool was killed at the time limit.
  return RunCaptured({.argv = argv, .environment = env_, .errorWithOutput = true});
}

std::string ManagedInspector::Xdotool(std::vector<std::string> args) {
  args.insert(args.begin(), "xdotool");
  const auto run = Run(args);
  // EXPECT rather than ASSERT records a failing call and still returns its output.
  EXPECT_EQ(run.exitCode, 0) << args[1] << ": " << run.out;
  return run.out;
}

std::string ManagedInspector::InspectorWindows() {
  // The result may hold several ids, one per line. The anchored pattern matches only the exact
  // title.
  return Run({"xdotool", "search", "--onlyvisible", "--name", kInspectorTitle}).out;
}

bool ManagedInspector::Exists(const std::string& window) {
  // xprop fails for an id that no longer exists, so its exit code tells whether the window is
  // there.
  return Run({"xprop", "-id", window, "WM_NAME"}).exitCode == 0;
}

std::optional<Place> ManagedInspector::PlaceOf(const std::string& window) {
  const auto run = Run({"xdotool", "getwindowgeometry", "--shell", window});
  // A gone window gives nullopt, and a field missing from the output becomes -1.
  if (run.exitCode != 0) return std::nullopt;
  return Place{ShellValue(run.out, "X"), ShellValue(run.out, "Y"), ShellValue(run.out, "WIDTH"),
               ShellValue(run.out, "HEIGHT")};
}

std::string ManagedInspector::Focused() {
  return FirstLine(Run({"xdotool", "getwindowfocus"}).out);
}

std::string ManagedInspector::NetWmState(const std::string& window) {
  // Returns xprop's raw line; callers look for the state atoms in it.
  return Run({"xprop", "-id", window, "_NET_WM_STATE"}).out;
}

}  // namespace window_manager_test
