// The title bar of the real inspector under a real window manager: a quick click on it does not
// start a move, so the window stays where it was when the pointer then moves; a drag moves it.
#include "managed_inspector.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using window_manager_test::ManagedInspector;
using window_manager_test::Place;

// A point on the title bar clear of its text and buttons, in the window.
constexpr int kTitleBarX = 200, kTitleBarY = 14;

using TitleBar = ManagedInspector;

TEST_F(TitleBar, AQuickClickLeavesTheWindowWhereItWasWhenThePointerMovesOn) {
  const auto place = PlaceOf(Window());
  ASSERT_TRUE(place);
  // The pointer comes to rest on the title bar; the button goes down and up a few milliseconds
  // apart; then the pointer goes elsewhere.
  Xdotool({"mousemove", "--window", Window(), std::to_string(kTitleBarX), std::to_string(kTitleBarY)});
  std::this_thread::sleep_for(300ms);
  Xdotool({"mousemove", "--window", Window(), std::to_string(kTitleBarX), std::to_string(kTitleBarY),
           "mousedown", "1", "mouseup", "1"});
  std::this_thread::sleep_for(300ms);
  Xdotool({"mousemove", "500", "600"});
  std::this_thread::sleep_for(200ms);
  Xdotool({"mousemove", "700", "650"});
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(PlaceOf(Window()), place);
}

// The window manager moves the window with the pointer from where the pointer went past the drag
// distance on.
TEST_F(TitleBar, ADragMovesTheWindow) {
  const auto place = PlaceOf(Window());
  ASSERT_TRUE(place);
  const int startX = place->x + kTitleBarX, startY = place->y + kTitleBarY;
  const int pastX = startX + 30, pastY = startY + 20;  // past the drag distance
  const int endX = pastX + 120, endY = pastY + 90;
  Xdotool({"mousemove", std::to_string(startX), std::to_string(startY), "mousedown", "1"});
  Xdotool({"mousemove", std::to_string(pastX), std::to_string(pastY)});
  const Place moved{place->x + endX - pastX, place->y + endY - pastY, place->width, place->height};
  // The pointer goes on, and a little to and fro at its end, until the window manager, which
  // takes the pointer once the program asks it to, has moved the window there.
  EXPECT_TRUE(Await(
      [&] {
        Xdotool({"mousemove", std::to_string(endX + 1), std::to_string(endY)});
        Xdotool({"mousemove", std::to_string(endX), std::to_string(endY)});
        return PlaceOf(Window()) == moved;
      },
      10s))
      << "the window is at " << testing::PrintToString(PlaceOf(Window()));
  Xdotool({"mouseup", "1"});
  std::this_thread::sleep_for(300ms);
  Xdotool({"mousemove", "100", "100"});
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(PlaceOf(Window()), moved);
}

}  // namespace
