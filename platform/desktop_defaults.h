// The desktop's default application for a type of file, as the desktop's own tool (xdg-mime of
// xdg-utils) answers and sets it.
#pragma once

#include <string>

namespace plat {

// The MIME type of APK files.
inline constexpr char kApkMimeType[] = "application/vnd.android.package-archive";

// The desktop entry ("<name>.desktop") of the default application for files of `mimeType`;
// empty when there is none, or when xdg-mime is not installed or gives no such answer.
std::string DefaultApplication(const std::string& mimeType);

// Makes the application of desktop entry `entry` the default for files of `mimeType` in the
// user's settings. Throws PlatformError when xdg-mime is missing or fails.
void SetDefaultApplication(const std::string& entry, const std::string& mimeType);

}  // namespace plat
