// The folder of the running executable, where both programs find their companions
// (7z.dll, aapt.exe, openssl.exe), as on Windows.
#pragma once

#include <string>

namespace plat {

// The folder of /proc/self/exe, without a trailing separator.
std::string ProgramFolder();
// The full path of the running executable.
std::string ProgramPath();

}  // namespace plat
