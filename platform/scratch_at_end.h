// The scratch file of this instance and its folder, removed even when the process ends without
// its own clean-up: at exit() called from inside a library (the connection to the display lost)
// and at a further session-end signal that comes during the close. The paths are set down
// beforehand, so that the removal itself does only what a signal handler may do.
#pragma once

#include <string>

namespace plat {

// From now on, until ForgetScratchAtEnd, such an end removes `file` and then the folder `folder`
// that holds it.
void RemoveScratchAtEnd(const std::string& folder, const std::string& file);

// The program has removed them itself (or will): such an end removes nothing.
void ForgetScratchAtEnd();

// Removes the file and folder set down now, once; unlink and rmdir only, so it may be called
// from a signal handler.
void RemoveScratchNow() noexcept;

}  // namespace plat
