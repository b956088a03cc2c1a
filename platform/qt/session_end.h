// The end of the session for a program with one main window: SIGTERM (logout, kill), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C) close the main window as its close button does, so that its
// close handler runs and the program ends as after a click on that button.
#pragma once

class QWidget;

namespace plat {

// Catches the three signals from now on. The first that comes is kept for CloseAtSessionEnd and
// gives all three back their default action, so that the next one ends the process at once.
void CatchSessionEnd();

// Closes `window`, the shown main window, from the event loop when one of the signals has come
// or comes later. Called once, after CatchSessionEnd; a signal that came before (while the
// window was being created) closes it as soon as the event loop runs.
void CloseAtSessionEnd(QWidget* window);

}  // namespace plat
