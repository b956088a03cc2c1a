// TempFolder from the environment; private folders in it by mkdtemp; the scratch folder by the
// program folder's access and the private folder's owner and mode.
#include "temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::string TempFolder() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

std::string MakePrivateTempFolder(const std::string& prefix, int& error) {
  std::string path = TempFolder() + "/" + prefix + "XXXXXX";
  if (mkdtemp(path.data())) return path;
  error = errno;
  return {};
}

std::string ScratchFolderFor(const std::string& folder, int& error) {
  error = 0;
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string parent = runtime && runtime[0] == '/' ? std::string(runtime) : TempFolder();
  const std::string own = parent + "/pravina-scratch-" + std::to_string(geteuid());
  if (mkdir(own.c_str(), 0700) == 0) {
    chmod(own.c_str(), 0700);  // whatever the umask took away
  } else if (errno != EEXIST) {
    error = errno;
    return own;
  }
  // What stood at the name already must be this user's folder that no one else may enter.
  struct stat info;
  if (lstat(own.c_str(), &info) != 0)
    error = errno;
  else if (!S_ISDIR(info.st_mode))
    error = ENOTDIR;
  else if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
    error = EACCES;
  return own;
}

}  // namespace plat
