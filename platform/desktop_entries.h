// The shell's association-changed notification. The desktop of a POSIX system learns what a
// file type offers from freedesktop desktop entries, so the notification brings the .apk
// association of the registry store (registry.h) into such entries; and the Windows command
// lines that the store holds for the verbs, which the entries' Exec lines are made from.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// The folder of the user's desktop entries: XdgDataHome() + "/applications".
std::string DesktopEntriesFolder();

// True for the file name of a desktop entry that the notification writes for a verb.
bool IsVerbEntry(std::string_view entry);

// For the ProgID that the default value of ".apk" names in the registry, writes one desktop
// entry per verb below its "shell" key that has a command: the verb's name as the user sees it
// (its caption; the shell's own name for "open"; else its key name), the command as the Exec
// line with "%1" as the file argument, the MIME type of APK files, and the ProgID's DefaultIcon
// as the icon. Entries that an earlier notification wrote for verbs that are gone are removed,
// and update-desktop-database refreshes the folder when it is installed. Only entries that
// differ are written. The desktop's default application for APK files stays what it was, unless
// it was an entry that went. Run under a RegistryLock, it reads the keys as changed under that
// lock. A store that cannot be read leaves the entries as they are; an entry that cannot be
// written or removed throws PlatformError, with the entries then partly brought in line.
void NotifyAssociationChanged();

// One argument of a Windows command line: in double quotes, a quote in it written \" and the
// backslashes before a quote doubled, as the Windows rules read it back.
std::string QuotedCommandArgument(std::string_view argument);

// The Exec value of a desktop entry for a Windows command line: split into arguments by the
// Windows rules, an argument "%1" becomes the file code %f, every other argument is quoted
// where the desktop entry rules ask for it. A program whose path holds "%" is started through
// /bin/sh, since desktops look for the program named in an Exec line before they undo its "%%".
std::string DesktopExecLine(const std::string& command);

}  // namespace plat
