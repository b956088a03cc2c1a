// 窗体置顶 on the real inspector under a real window manager: each click on the box sets or clears
// _NET_WM_STATE_ABOVE on the same native window, which keeps its place, its size and the focus.
#include "managed_inspector.h"

#include "inspector_frame.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_manager_test::ManagedInspector;

// The middle of the check box 窗体置顶 (68 x 17 at 51, 414 of the client area), in the window.
const int kBoxX = 51 + 34, kBoxY = inspector::InspectorFrame().titleBarHeight + 414 + 8;

using StayOnTop = ManagedInspector;

TEST_F(StayOnTop, EachClickChangesTheStateOfTheSameWindowInPlace) {
  const auto place = PlaceOf(Window());
  ASSERT_TRUE(place);
  ASSERT_EQ(NetWmState(Window()).find("_NET_WM_STATE_ABOVE"), std::string::npos) << NetWmState(Window());
  for (const bool above : {true, false, true, false}) {
    SCOPED_TRACE(above ? "checked" : "unchecked");
    // The pointer comes to rest on the box, then clicks it.
    Xdotool({"mousemove", "--window", Window(), std::to_string(kBoxX), std::to_string(kBoxY)});
    std::this_thread::sleep_for(200ms);
    Xdotool({"click", "1"});
    EXPECT_TRUE(Await(
        [&] {
          const bool set = NetWmState(Window()).find("_NET_WM_STATE_ABOVE") != std::string::npos;
          return set == above;
        },
        10s))
        << NetWmState(Window());
    ASSERT_TRUE(Exists(Window())) << "the window is gone";
    EXPECT_EQ(InspectorWindows(), Window() + "\n");
    EXPECT_EQ(PlaceOf(Window()), place);
    EXPECT_EQ(Focused(), Window());
  }
}

}  // namespace
