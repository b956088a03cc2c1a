// PlatformToAsk: the user's choice of a platform, in the environment or on Qt's command line,
// is left alone; otherwise X11 wherever DISPLAY names an X display, Wayland where only
// WAYLAND_DISPLAY is set.
#include "display_platform.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

struct PlatformCase {
  const char* name;
  const char* qpaPlatform;
  const char* display;
  const char* waylandDisplay;
  std::vector<std::string> arguments;
  std::string asked;
};

// A failing row is named by its name.
void PrintTo(const PlatformCase& c, std::ostream* out) { *out << c.name; }

class PlatformToAsk : public ::testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformToAsk, ChoosesAsTheRowSays) {
  const PlatformCase& c = GetParam();
  EXPECT_EQ(plat::PlatformToAsk(c.qpaPlatform, c.display, c.waylandDisplay, c.arguments), c.asked);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlatformToAsk,
    ::testing::Values(
        PlatformCase{"XDisplayBesideWayland", nullptr, ":0", "wayland-0", {"copypname", "a.apk"}, "xcb;wayland"},
        PlatformCase{"XDisplayAlone", nullptr, ":0", nullptr, {}, "xcb;wayland"},
        PlatformCase{"OnlyWayland", nullptr, nullptr, "wayland-0", {}, "wayland"},
        PlatformCase{"EmptyDisplayIsNone", nullptr, "", "wayland-0", {}, "wayland"},
        PlatformCase{"NoDisplayAtAll", nullptr, nullptr, nullptr, {}, ""},
        PlatformCase{"ChosenInTheEnvironment", "wayland", ":0", "wayland-0", {}, ""},
        PlatformCase{"EmptyEnvironmentIsNoChoice", "", ":0", "wayland-0", {}, "xcb;wayland"},
        PlatformCase{"ChosenOnTheCommandLine", nullptr, ":0", "wayland-0", {"a.apk", "-platform", "wayland"}, ""},
        PlatformCase{"ChosenWithTwoDashes", nullptr, ":0", "wayland-0", {"--platform", "wayland"}, ""},
        PlatformCase{"OptionWithoutAValueIsNoChoice", nullptr, ":0", "wayland-0", {"a.apk", "-platform"},
                     "xcb;wayland"}),
    [](const ::testing::TestParamInfo<PlatformCase>& info) { return std::string(info.param.name); });

}  // namespace
