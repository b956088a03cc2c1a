// The file operations of the Windows file services that the inspection routines call: whether a
// file exists, deleting one or a whole folder, copying one to a new file, and the process's
// current folder.
#pragma once

#include <cstdint>
#include <string>

namespace plat {

// True when a regular file stands at `path` (not a folder, and not a pipe or device, which
// Windows file paths never name); a link counts by what it points to.
bool FileExists(const std::string& path);

// The size in bytes of what stands at `path` (a link counts by what it points to), read from
// its directory entry without opening it; -1 when nothing is found there.
int64_t FileSize(const std::string& path);

// True when anything but a folder stands at `path`; a link counts as itself, also one that
// leads nowhere.
bool FileOrLinkExists(const std::string& path);

// Removes the file at `path`; a link is removed itself, never what it points to. Returns
// false when nothing was removed (no file there, a folder there, or no right to remove it).
bool DeleteFile(const std::string& path);

// Removes the folder at `path` with everything in it; a link in it is removed itself, never
// what it points to, and no other file system is entered. A failure is not reported.
void DeleteFolderTree(const std::string& path);

// Copies the file at `from` to a new file at `to`, which is readable and writable by its owner
// only, whatever the mode of `from`. Fails when anything already stands at `to`, a link
// included (the link is never followed). Returns 0, or the system's error number; a copy that
// fails half-way is removed.
int CopyToNewFile(const std::string& from, const std::string& to);

// Makes `path` the current folder of the process. Returns false when it cannot.
bool SetCurrentFolder(const std::string& path);

}  // namespace plat
