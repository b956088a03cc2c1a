// Writing a whole file in one go: never through a symbolic link standing at its path when the
// name comes from a package, through it when the user chose the name.
#pragma once

#include <string>
#include <string_view>

// Creates `path` or cuts the existing file to zero length, then writes `bytes`. Refuses a
// symbolic link at `path` (O_NOFOLLOW). Throws FileCreateError naming the path.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// As WriteWholeFile, for a name that the user chose in a dialog: a symbolic link at `path` is
// followed, and the file it names is created or replaced, as saving to a chosen file does.
void WriteChosenFile(const std::string& path, std::string_view bytes);
