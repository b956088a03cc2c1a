// The display platform of the real inspector in a Wayland session (a headless weston, with an
// Xvfb beside it): X11 whenever an X display can be reached, so that `copypname` leaves the
// package name on the X clipboard; Wayland where there is none, where the program still starts
// and says what does not work; a platform the user chose is kept.
#include "bundle_copy.h"
#include "child_process.h"
#include "fixture_facts.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

enum class XDisplay { Running, Unreachable, None };

struct PlatformCase {
  const char* name;
  XDisplay display;
  std::vector<std::string> environment;  // added to the Wayland session's
  std::vector<std::string> options;      // before the program's own arguments
  bool onX11;
};

// A failing row is named by its name.
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.name; }

class DisplayPlatform : public ::testing::TestWithParam<PlatformCase> {};

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST_P(DisplayPlatform, CopyPackageNameRunsOnThePlatformTheRowNames) {
  const PlatformCase& c = GetParam();
  auto x = window_test::VirtualDisplay::Start();
  if (!x) GTEST_SKIP() << "Xvfb is not installed";
  auto wayland = window_test::WaylandCompositor::Start();
  if (!wayland) GTEST_SKIP() << "weston is not installed";

  // A KDE Wayland session as its programs see it, with no platform chosen unless the row does.
  std::vector<std::string> env = wayland->Environment();
  env.insert(env.end(), {"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE", "QT_QPA_PLATFORM"});
  env.push_back(c.display == XDisplay::Running       ? "DISPLAY=" + x->Name()
                : c.display == XDisplay::Unreachable ? "DISPLAY=:65534"
                                                     : "DISPLAY");
  env.insert(env.end(), c.environment.begin(), c.environment.end());

  ScratchFolder folder;
  std::vector<std::string> argv = {InstallFromBundle(folder, "pravina")};
  argv.insert(argv.end(), c.options.begin(), c.options.end());
  argv.insert(argv.end(), {"copypname", Fixture("rsa.apk")});
  const auto run = RunCaptured({.argv = argv, .environment = env, .errorWithOutput = true});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(Count(run.out, "on Wayland, windows cannot place themselves"), c.onX11 ? 0u : 1u) << run.out;

  const auto paste = RunCaptured({.argv = {"xclip", "-o", "-selection", "clipboard"},
                                  .environment = {"DISPLAY=" + x->Name()},
                                  .errorWithOutput = true});
  const std::string package = FixtureFacts("rsa.apk").at("package");
  if (c.onX11)
    EXPECT_EQ(paste.out, package);
  else
    EXPECT_NE(paste.out, package);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayPlatform,
    ::testing::Values(PlatformCase{"XDisplayBesideWayland", XDisplay::Running, {}, {}, true},
                      PlatformCase{"OnlyWayland", XDisplay::None, {}, {}, false},
                      PlatformCase{"UnreachableXDisplay", XDisplay::Unreachable, {}, {}, false},
                      PlatformCase{"ChosenInTheEnvironment", XDisplay::Running, {"QT_QPA_PLATFORM=wayland"}, {}, false},
                      PlatformCase{"ChosenOnTheCommandLine", XDisplay::Running, {}, {"-platform", "wayland"}, false}),
    [](const ::testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace
