// The program main of pravina: the application object on its display platform, with the skin's
// base font and Qt's texts in the user's language, the main window (whose FormCreate reads the
// command line and may end the process), and the message loop. Exit code 0 on every path.
#include "file_digest.h"
#include "inspector_window.h"
#include "application_start.h"
#include "display_platform.h"
#include "qt_user_services.h"
#include "session_end.h"

#include <QApplication>

int main(int argc, char** argv) {
  plat::ChooseDisplayPlatform(argc, argv);
  // Qt takes its own options (-platform, -display, ...) out of argv; the rest is the program's.
  QApplication application(argc, argv);
  plat::PrepareApplication();
  plat::SayWhatWaylandLacks(
      "windows cannot place themselves or stay above other windows, the clipboard cannot be set without a window "
      "(pravina copypname), and text put on the clipboard is gone when the program ends");
  plat::QtUserServices userServices([]() -> QWidget* { return inspector::Form2; });
  plat::SetUserServices(&userServices);
  // The end of the session closes the window as its close button does (the temporary copy goes).
  plat::CatchSessionEnd();
  {
    inspector::TForm2 window(std::vector<std::string>(argv + 1, argv + argc));
    plat::RunMainWindow(window);
    // No digest thread may outlive the window it reports to.
    inspector::StopMD5Threads();
  }
  return 0;
}
