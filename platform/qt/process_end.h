// The immediate process end of the Windows programs (ExitProcess).
#pragma once

namespace plat {

// Ends the process at once with `exitCode`: no close handler, no destructor and no further
// message runs. What the user must still have afterwards is handed over first (the clipboard),
// the scratch files set down for the end are removed, and the standard streams are flushed.
[[noreturn]] void EndProcessNow(int exitCode);

}  // namespace plat
