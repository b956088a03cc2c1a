// Keeping the clipboard's text alive after the process has ended. On X11 the clipboard is a
// selection served by the process that owns it, and it is gone when that process ends; the
// Windows programs' clipboard outlives them.
#pragma once

namespace plat {

// When this process owns the X11 clipboard, hands its text to a detached xclip, which keeps
// serving it until another program takes the clipboard, and returns once xclip holds it.
// Does nothing on other platforms, or when xclip cannot be started; a missing xclip is told on
// standard error, since the text is then lost.
void HandOverClipboard();

}  // namespace plat
