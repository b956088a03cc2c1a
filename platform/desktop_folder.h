// The user's desktop folder, where the inspector saves an icon.
#pragma once

#include <string>

namespace plat {

// The desktop folder's path without a trailing separator (QStandardPaths' desktop location).
std::string DesktopFolder();

}  // namespace plat
