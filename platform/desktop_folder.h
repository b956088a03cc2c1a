// The user's desktop folder, where the inspector saves an icon.
#pragma once

#include <string>

namespace plat {

// The desktop folder's path without a trailing separator (QStandardPaths' desktop location).
// The folder is made when it is missing, as the user-folder tools make it (mode 0755 less the
// umask), since on Windows the desktop always exists; one that cannot be made is not reported
// here: a file saved into it then fails with its own create error.
std::string DesktopFolder();

}  // namespace plat
