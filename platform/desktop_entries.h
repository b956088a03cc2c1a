// The shell's association-changed notification. The desktop of a POSIX system learns what a
// file type offers from freedesktop desktop entries, so the notification brings the .apk
// association of the registry store (registry.h) into such entries.
#pragma once

#include <string>

namespace plat {

// The folder of the user's desktop entries: XdgDataHome() + "/applications".
std::string DesktopEntriesFolder();

// For the ProgID that the default value of ".apk" names in the registry store, writes one
// desktop entry per verb below its "shell" key that has a command: the verb's caption (else
// its key name) as the name, the command as the Exec line with "%1" as the file argument, the
// MIME type of APK files, and the ProgID's DefaultIcon as the icon. Entries that an earlier
// notification wrote for verbs that are gone are removed, and update-desktop-database refreshes
// the folder when it is installed. The user's default application is left as it is. Like the
// shell's notification it reports nothing: a store that cannot be read leaves the entries as
// they are, and an entry that cannot be written is skipped.
void NotifyAssociationChanged();

// The Exec value of a desktop entry for a Windows command line: split into arguments by the
// Windows rules, an argument "%1" becomes the file code %f, every other argument is quoted
// where the desktop entry rules ask for it.
std::string DesktopExecLine(const std::string& command);

}  // namespace plat
