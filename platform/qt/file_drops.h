// Files dropped on a window from the shell: the local files of a drag, in the order given.
#pragma once

#include <string>
#include <vector>

class QMimeData;

namespace plat {

// The paths of the local files that `data` carries, as the file system spells them; other
// kinds of drop (text, remote addresses) give none.
std::vector<std::string> DroppedFiles(const QMimeData* data);

}  // namespace plat
