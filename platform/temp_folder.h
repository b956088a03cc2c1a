// The folder for the programs' scratch files, as the Windows TEMP variable names it there, and
// folders of a process's own in it.
#pragma once

#include <string>

namespace plat {

// The value of TEMP when it is set and not empty, else that of TMPDIR, else "/tmp".
std::string TempFolder();

// Creates a new folder in TempFolder() named `prefix` followed by six characters chosen so that
// nothing stood there before (mkdtemp): readable, writable and searchable by its owner only.
// Returns its path, or an empty text and the system's error number in `error`.
std::string MakePrivateTempFolder(const std::string& prefix, int& error);

}  // namespace plat
