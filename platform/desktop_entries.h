// The shell's association-changed notification. The desktop of a POSIX system learns what a
// file type offers from freedesktop desktop entries, so the notification brings the .apk
// association of the registry store (registry.h) into such entries; and the Windows command
// lines that the store holds for the verbs, which the entries' Exec lines are made from. The
// entries follow the store; the store knows nothing of them but their names
// (verb_entry_names.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat {

// The folder of the user's desktop entries: XdgDataHome() + "/applications".
std::string DesktopEntriesFolder();

class DesktopEntriesChange;
class DesktopEntriesWatch;

// For the ProgID that the default value of ".apk" names in the registry, writes one desktop
// entry per verb below its "shell" key that has a command: the verb's name as the user sees it
// (its caption; the shell's own name for "open"; else its key name), the command as the Exec
// line with "%1" as the file argument, the MIME type of APK files, and the ProgID's DefaultIcon
// as the icon. Entries that an earlier notification wrote for verbs that are gone are removed.
// Only entries that differ are written; what the desktop does with them is left to `change`.
// Run under a RegistryLock, it reads the keys as changed under that lock, and starts no program.
// A store that cannot be read leaves the entries as they are; an entry that cannot be written
// or removed throws PlatformError, with the entries then partly brought in line.
void NotifyAssociationChanged(DesktopEntriesChange& change);

// What the desktop does with the entries that the notifications of one change of the
// association wrote, done once the registry store's lock is let go, so that no program runs
// while the lock is held.
class DesktopEntriesChange {
 public:
  DesktopEntriesChange();
  ~DesktopEntriesChange();
  DesktopEntriesChange(const DesktopEntriesChange&) = delete;
  DesktopEntriesChange& operator=(const DesktopEntriesChange&) = delete;

  // When entries were written or removed: update-desktop-database indexes the folder again when
  // it is installed, and the desktop's default application for APK files is held where it was
  // before the first of them, in the user's settings, unless it was an entry that went. Throws
  // PlatformError when that default cannot be set.
  void Finish();

 private:
  friend void NotifyAssociationChanged(DesktopEntriesChange& change);

  std::unique_ptr<DesktopEntriesWatch> watch_;  // made when the first entry changes
  std::string defaultBefore_;                   // the default application then
  bool holdsDefault_ = false;                   // the entries as they now are keep defaultBefore_
};

// One argument of a Windows command line: in double quotes, a quote in it written \" and the
// backslashes before a quote doubled, as the Windows rules read it back.
std::string QuotedCommandArgument(std::string_view argument);

// The Exec value of a desktop entry for a Windows command line: split into arguments by the
// Windows rules, an argument "%1" becomes the file code %f, every other argument is quoted
// where the desktop entry rules ask for it. A program whose path holds "%" is started through
// /bin/sh, since desktops look for the program named in an Exec line before they undo its "%%".
std::string DesktopExecLine(const std::string& command);

}  // namespace plat
