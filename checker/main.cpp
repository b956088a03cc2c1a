// The program main of sorquel: the application object on its display platform, with the skin's
// base font and Qt's texts in the user's language, the application title, the main window and the
// message loop until the window is closed; the copied text stays on the clipboard after the end.
#include "checker_window.h"
#include "application.h"
#include "application_start.h"
#include "display_platform.h"
#include "qt_user_services.h"
#include "session_end.h"

#include <QApplication>

int main(int argc, char** argv) {
  plat::ChooseDisplayPlatform(argc, argv);
  QApplication application(argc, argv);
  plat::PrepareApplication();
  plat::SayWhatWaylandLacks("the window cannot centre itself, and text put on the clipboard is gone when it ends");
  // The main window is a top-level window of its own, so it is the one that owns the taskbar
  // button; there is no hidden application window in front of it.
  plat::SetApplicationTitle("Sorquel V1.0");
  plat::QtUserServices userServices([]() -> QWidget* { return checker::Form2; });
  plat::SetUserServices(&userServices);
  plat::CatchSessionEnd();
  checker::TForm2 window;
  plat::RunMainWindow(window);
  return 0;
}
