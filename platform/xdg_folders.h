// The user's folders of the freedesktop base-directory rules that the platform layer writes to.
#pragma once

#include <string>

namespace plat {

// $XDG_DATA_HOME when it is set to an absolute path, else ~/.local/share (the home folder from
// $HOME, else from the user database). No trailing separator.
std::string XdgDataHome();

}  // namespace plat
