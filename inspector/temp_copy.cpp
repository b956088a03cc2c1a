// The temporary copy on the platform's file operations.
#include "temp_copy.h"

#include "app_error.h"
#include "file_ops.h"
#include "scratch_at_end.h"
#include "temp_folder.h"

#include <cerrno>

namespace inspector {

namespace {

constexpr char kFolderPrefix[] = "pravina-";
constexpr char kCopyName[] = "/pravina3.apk";

// This process's folder of the copy; empty until it is created.
std::string& OwnFolder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string TemporaryApkPath() {
  std::string& folder = OwnFolder();
  if (folder.empty()) {
    int error = 0;
    folder = plat::MakePrivateTempFolder(kFolderPrefix, error);
    if (folder.empty()) throw FileCreateError(plat::TempFolder() + "/" + kFolderPrefix + "XXXXXX", error);
    plat::RemoveScratchAtEnd(folder, folder + kCopyName);
  }
  return folder + kCopyName;
}

void RemoveTemporaryCopy(const std::string& tempPath) {
  // Windows clears the read-only attribute first; POSIX removes a file whatever its mode.
  plat::DeleteFile(tempPath);
}

void MakeTemporaryCopy(const std::string& apkPath, const std::string& tempPath) {
  if (plat::CopyToNewFile(apkPath, tempPath) == EEXIST) throw FileCreateError(tempPath, EEXIST);
}

void RemoveTemporaryFolder() {
  std::string& folder = OwnFolder();
  if (folder.empty()) return;
  plat::DeleteFolderTree(folder);
  plat::ForgetScratchAtEnd();
  folder.clear();
}

}  // namespace inspector
