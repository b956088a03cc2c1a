// The folder for the programs' scratch files, as the Windows TEMP variable names it there.
#pragma once

#include <string>

namespace plat {

// The value of TEMP when it is set and not empty, else that of TMPDIR, else "/tmp".
std::string TempFolder();

}  // namespace plat
