// FolderLock on flock(2) of the folder's own descriptor. The descriptor is not inherited by the
// programs that a lock holder starts (openssl), so the lock ends when its holder releases it.
#include "folder_lock.h"

#include "posix_primitives.h"

#include <fcntl.h>
#include <utility>

namespace plat {

int FolderLock::Acquire(const std::string& folder) {
  Release();
  UniqueFd fd(RetryAfterSignal(
      [&] { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
  if (!fd.Valid()) return errno;
  if (const int error = LockExclusive(fd.Get())) return error;
  fd_ = std::move(fd);
  return 0;
}

void FolderLock::Release() {
  // Closing the only descriptor of the open folder ends the lock.
  fd_.Reset();
}

}  // namespace plat
