// The message loop of both programs, and what their end leaves behind: the text they put on the
// clipboard stays there after they have ended, as on Windows.
#pragma once

namespace plat {

// Runs the application's event loop until it is left (the main window closed by its close
// button or at the session's end), then hands the clipboard over when this process owns it.
void RunMessageLoop();

}  // namespace plat
