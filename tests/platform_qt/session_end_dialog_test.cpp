// The session's end answers every modal box and dialog that waits, as by its close button: a real
// SIGTERM in a program that waits in one, also when the dialog is not visible as a widget, as
// one that a platform theme shows for Qt.
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

class SessionEndDialog : public testing::TestWithParam<const char*> {};

TEST_P(SessionEndDialog, IsAnsweredAsByItsCloseButton) {
  RunningProgram probe({std::string(TESTBIN_DIR) + "/session_end_probe", GetParam()}, {"QT_QPA_PLATFORM=offscreen"});
  ASSERT_TRUE(probe.Started());
  const auto status = probe.WaitFor(20s);
  ASSERT_TRUE(status) << "still waiting in its dialog";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SessionEndDialog, testing::Values("message_box", "file_dialog", "theme_dialog"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
