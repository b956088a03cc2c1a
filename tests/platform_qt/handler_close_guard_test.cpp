// The close guard of a main window when a handler ends by an error: a std::exception still goes
// to the default error box, any other error goes on to the caller; either way the handler no
// longer counts as running, a close asked for during it is carried out, and later closes are not
// held back.
#include "application.h"
#include "handler_close_guard.h"
#include "recording_user.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A window whose close event goes through the guard, as the main windows' does.
class GuardedWindow : public QWidget {
 public:
  plat::HandlerCloseGuard guard{/*oneAtATime=*/true};
  int closeHandlerRuns = 0;

 protected:
  void closeEvent(QCloseEvent* event) override { guard.Close(event, [this] { ++closeHandlerRuns; }); }
};

struct EndCase {
  const char* name;
  void (*end)();  // how the handler ends
  bool errorGoesOn;  // the error leaves Run
  bool defaultErrorBox;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const EndCase kEnds[] = {
    {"normal_end", [] {}, false, false},
    {"std_exception", [] { throw std::runtime_error("failed"); }, false, true},
    {"other_error", [] { throw 42; }, true, false},
};

class HandlerEnd : public testing::TestWithParam<EndCase> {};

// A close asked for while the handler runs waits for it and is carried out after its end.
TEST_P(HandlerEnd, TheCloseAskedForMeanwhileIsCarriedOut) {
  const EndCase& c = GetParam();
  RecordingUser user;
  plat::SetApplicationTitle("Guard Test");
  GuardedWindow window;
  window.show();
  bool closedDuring = true;
  bool errorWentOn = false;
  try {
    window.guard.Run(&window, [&] {
      closedDuring = window.close();
      c.end();
    });
  } catch (int) {
    errorWentOn = true;
  }
  EXPECT_FALSE(closedDuring);
  EXPECT_EQ(errorWentOn, c.errorGoesOn);
  EXPECT_FALSE(window.guard.Running());
  QApplication::processEvents();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.closeHandlerRuns, 1);
  EXPECT_FALSE(window.guard.ClosePending());
  ASSERT_EQ(user.boxes.size(), c.defaultErrorBox ? 1u : 0u);
  if (c.defaultErrorBox) {
    EXPECT_EQ(user.boxes[0].text, "failed.");
    EXPECT_EQ(user.boxes[0].caption, "Guard Test");
  }
}

// After the handler's end, a handler may start again and the next close is carried out at once.
TEST_P(HandlerEnd, LaterHandlersRunAndTheNextCloseIsNotHeldBack) {
  const EndCase& c = GetParam();
  RecordingUser user;
  GuardedWindow window;
  window.show();
  try {
    window.guard.Run(&window, c.end);
  } catch (int) {
  }
  EXPECT_TRUE(window.guard.Open());
  bool ran = false;
  window.guard.Run(&window, [&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(window.close());
  EXPECT_EQ(window.closeHandlerRuns, 1);
  EXPECT_FALSE(window.guard.ClosePending());
}

INSTANTIATE_TEST_SUITE_P(Ends, HandlerEnd, testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
