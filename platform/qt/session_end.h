// The end of the session for a program with one main window: SIGTERM (logout, kill), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C) end the program promptly in every state. Open message boxes
// and file dialogs are dismissed as by their close button, the running handler goes on to its
// end, the main window closes as by its close button (its close handler runs), and the event
// loop ends. A further signal ends the process at once, its scratch file and folder removed first.
#pragma once

#include "session_end_posix.h"

class QWidget;

namespace plat {

// Catches the three signals from now on, each but one that this process was started with
// ignored (nohup), which stays ignored. Called once, after the application object is made.
void CatchSessionEnd();

// SessionEnding() (session_end_posix.h) tells whether one of the signals has come: boxes and
// dialogs are then answered as closed at once.

// Shows `window`, the main window once it has been created, and runs the event loop until it has
// closed. A signal that came before (while the window was created) closes it without its being
// shown; one that comes later closes it from the event loop.
void RunMainWindow(QWidget& window);

}  // namespace plat
