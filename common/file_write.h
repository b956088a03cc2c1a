// Writing a whole file in one go, never through a symbolic link standing at its path.
#pragma once

#include <string>
#include <string_view>

// Creates `path` or cuts the existing file to zero length, then writes `bytes`. Refuses a
// symbolic link at `path` (O_NOFOLLOW). Throws FileCreateError naming the path.
void WriteWholeFile(const std::string& path, std::string_view bytes);
