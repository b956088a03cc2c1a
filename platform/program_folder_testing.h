// Test seam: lets a test point ProgramFolder() at a folder of its own making (for instance one
// without openssl.exe). Only tests include this header.
#pragma once

#include <string>

namespace plat::testing {

// An empty path restores the real program folder.
void OverrideProgramFolder(const std::string& folder);

}  // namespace plat::testing
