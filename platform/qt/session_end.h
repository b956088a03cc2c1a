// The end of the session for a program with one main window: SIGTERM (logout, kill), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C) close the main window as its close button does, so that its
// close handler runs and the program ends as after a click on that button.
#pragma once

#include <functional>

class QWidget;

namespace plat {

// From now on the three signals close the window that `mainWindow` gives (when it gives one) as
// soon as the event loop runs. Once one of them has come, the next one ends the process at once
// by its default action. Called once, with the application object in place.
void CloseMainWindowAtSessionEnd(std::function<QWidget*()> mainWindow);

}  // namespace plat
