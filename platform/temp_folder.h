// The folder for the programs' scratch files, as the Windows TEMP variable names it there,
// folders of a process's own in it, and the folder that takes the scratch files that a program
// writes beside itself.
#pragma once

#include <string>

namespace plat {

// The value of TEMP when it is set and not empty, else that of TMPDIR, else "/tmp".
std::string TempFolder();

// Creates a new folder in TempFolder() named `prefix` followed by six characters chosen so that
// nothing stood there before (mkdtemp): readable, writable and searchable by its owner only.
// Returns its path, or an empty text and the system's error number in `error`.
std::string MakePrivateTempFolder(const std::string& prefix, int& error);

// Where the scratch files go that a program writes into `folder`, its program folder: `folder`
// itself when this process may create files there. Otherwise (a program installed for all
// users, as Windows redirects such writes to a store of the user's own) the user's private
// folder "pravina-scratch-<uid>" in $XDG_RUNTIME_DIR when that is an absolute path, else in
// TempFolder(), made with mode 0700 when missing. A private folder that is a link, not a folder,
// not the user's own or open to others is not used: `error` then holds the system's error
// number, else 0.
std::string ScratchFolderFor(const std::string& folder, int& error);

}  // namespace plat
