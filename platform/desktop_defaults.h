// The desktop's default application for a type of file, as GIO (libgio-2.0) reads and sets it
// by the freedesktop MIME Applications rules, in this process: the "Default Applications" of the
// user's and the system's mimeapps.list, then the applications indexed for the type.
#pragma once

#include <memory>
#include <string>

namespace plat {

// The MIME type of APK files.
inline constexpr char kApkMimeType[] = "application/vnd.android.package-archive";

// The desktop entry ("<name>.desktop") of the default application for files of `mimeType`
// itself; empty when there is none. GIO's answer through a parent type (an APK is a Java
// archive, which is a ZIP archive) is no answer for the type, as xdg-mime gives none.
std::string DefaultApplication(const std::string& mimeType);

// Makes the application of desktop entry `entry` the default for files of `mimeType` in the
// user's settings ($XDG_CONFIG_HOME/mimeapps.list). Throws PlatformError when there is no such
// application or the settings cannot be written.
void SetDefaultApplication(const std::string& entry, const std::string& mimeType);

// GIO keeps what it read of the desktop entries and their index in the process, and learns of a
// change only from its watch on their folders, on a thread of its own. A watch made before this
// process changes the desktop entries lets DefaultApplication see the change afterwards.
class DesktopEntriesWatch {
 public:
  DesktopEntriesWatch();
  ~DesktopEntriesWatch();
  DesktopEntriesWatch(const DesktopEntriesWatch&) = delete;
  DesktopEntriesWatch& operator=(const DesktopEntriesWatch&) = delete;

  // Waits until GIO has seen a change of the desktop entries since the watch was made, for at
  // most kChangeBoundMs (GIO sees one within a millisecond; a folder that GIO does not watch,
  // because the environment changed under it, gives no sign).
  void AwaitChange();
  static constexpr int kChangeBoundMs = 1000;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace plat
