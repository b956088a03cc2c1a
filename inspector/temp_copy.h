// The inspector's temporary copy of the package under inspection: one fixed file name in the
// temporary folder, replaced by each inspection and deleted when the window closes.
#pragma once

#include <string>

namespace inspector {

// The temporary folder followed by "/pravina3.apk".
std::string TemporaryApkPath();

// Removes the copy of the inspection before; a failure is not reported.
void RemoveTemporaryCopy(const std::string& tempPath);

// Copies the package at `apkPath` to `tempPath` as a new file, writable so that the next
// inspection can remove it. When something still stands at `tempPath` (a file that could not
// be removed, possibly another user's, a folder or a link), the inspection must not go on with
// it: that throws FileCreateError naming `tempPath`. Any other failure is not reported.
void MakeTemporaryCopy(const std::string& apkPath, const std::string& tempPath);

}  // namespace inspector
