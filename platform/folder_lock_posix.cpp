// FolderLock on flock(2) of the folder's own descriptor. The descriptor is not inherited by the
// programs that a lock holder starts (openssl), so the lock ends when its holder releases it.
#include "folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace plat {

int FolderLock::Acquire(const std::string& folder) {
  Release();
  int fd;
  do {
    fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return errno;
  int locked;
  do {
    locked = flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    close(fd);
    return error;
  }
  fd_ = fd;
  return 0;
}

void FolderLock::Release() {
  if (fd_ < 0) return;
  // Closing the only descriptor of the open folder ends the lock.
  close(fd_);
  fd_ = -1;
}

}  // namespace plat
