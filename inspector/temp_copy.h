// The inspector's temporary copy of the package under inspection: one fixed file name,
// "pravina3.apk", in a folder of this process's own under the temporary folder, replaced by each
// inspection; the folder and the copy in it are removed when the window closes, and also when
// the process ends without its close (see scratch_at_end.h). Two inspectors at work at once, or another user of a shared temporary folder, never meet at the copy's path.
#pragma once

#include <string>

namespace inspector {

// This process's folder followed by "/pravina3.apk". The first call after start, or after
// RemoveTemporaryFolder, creates the folder: "pravina-" and six characters in the temporary
// folder, private to its owner. When it cannot be created, throws FileCreateError naming it.
std::string TemporaryApkPath();

// Removes the copy of the inspection before; a failure is not reported.
void RemoveTemporaryCopy(const std::string& tempPath);

// Copies the package at `apkPath` to `tempPath` as a new file, writable so that the next
// inspection can remove it. When something still stands at `tempPath` (a file that could not
// be removed, a folder or a link), the inspection must not go on with it: that throws
// FileCreateError naming `tempPath`. Any other failure is not reported.
void MakeTemporaryCopy(const std::string& apkPath, const std::string& tempPath);

// Removes this process's folder with the copy and whatever else stands in it; nothing when no
// folder was created. A failure is not reported.
void RemoveTemporaryFolder();

}  // namespace inspector
