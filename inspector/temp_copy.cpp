// The temporary copy on the platform's file operations.
#include "temp_copy.h"

#include "app_error.h"
#include "file_ops.h"
#include "temp_folder.h"

#include <cerrno>

namespace inspector {

std::string TemporaryApkPath() { return plat::TempFolder() + "/pravina3.apk"; }

void RemoveTemporaryCopy(const std::string& tempPath) {
  // Windows clears the read-only attribute first; POSIX removes a file whatever its mode.
  plat::DeleteFile(tempPath);
}

void MakeTemporaryCopy(const std::string& apkPath, const std::string& tempPath) {
  if (plat::CopyToNewFile(apkPath, tempPath) == EEXIST) throw FileCreateError(tempPath, EEXIST);
}

}  // namespace inspector
