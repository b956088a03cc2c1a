// Files that are always replaced whole: reading one, and writing a new content to a temporary
// file beside it that is renamed over it, so that a reader sees the old content or the new one
// and never a part. Used by the registry store and the desktop entries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The whole content of `path`, or nothing when there is no file there. Other failures, and a
// file longer than `maxBytes` (EFBIG), throw PlatformError (a std::system_error) naming the path.
std::optional<std::string> ReadFileIfPresent(const std::string& path, size_t maxBytes = SIZE_MAX);

// Creates `folder` and its missing parents with `mode` (less the umask). Throws PlatformError.
void MakeFolders(const std::string& folder, unsigned mode);

// Writes `bytes` to a temporary file in the folder of `path`, flushes it to the disk and renames
// it over `path`. The new file keeps the mode of the file it replaces, else gets `newMode`. On
// failure the temporary file is removed and PlatformError is thrown; `path` is unchanged.
void ReplaceFile(const std::string& path, std::string_view bytes, unsigned newMode);

}  // namespace plat
