// The signals that end the session, caught for the whole process: SIGTERM (logout, kill), SIGHUP
// (the terminal gone) and SIGINT (Ctrl+C). The first begins the session's end, which a descriptor
// tells whoever waits beside it (the message loop's notifier, a desktop tool's wait); a further
// one removes the scratch files and ends the process by the action the signal had before. What
// the window does at the end is platform/qt/session_end.h's.
#pragma once

namespace plat {

// Catches the three signals from now on, each but one that this process was started with
// ignored (nohup), which stays ignored. Called once; false when the descriptor cannot be made.
bool CatchSessionEndSignals();

// Whether one of the signals has come.
bool SessionEnding();

// A descriptor that becomes readable when the session's end begins and stays readable (nothing
// reads it), to wait on beside others; -1 while the signals are not caught.
int SessionEndDescriptor();

}  // namespace plat
