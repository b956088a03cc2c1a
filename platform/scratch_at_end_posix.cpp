// The scratch paths in static buffers behind a lock-free flag, removed by unlink and rmdir, and an
// exit handler that removes them.
#include "scratch_at_end.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace plat {
namespace {

static_assert(std::atomic<bool>::is_always_lock_free, "the flag is read in a signal handler");

char folderPath[PATH_MAX];
char filePath[PATH_MAX];
// Set while the two buffers hold paths to remove.
std::atomic<bool> pathsSet{false};

void RemoveAtExit() { RemoveScratchNow(); }

}  // namespace

void RemoveScratchAtEnd(const std::string& folder, const std::string& file) {
  static const bool exitHandler = std::atexit(RemoveAtExit) == 0;
  (void)exitHandler;
  pathsSet.store(false);
  if (folder.size() >= PATH_MAX || file.size() >= PATH_MAX) return;
  std::memcpy(folderPath, folder.c_str(), folder.size() + 1);
  std::memcpy(filePath, file.c_str(), file.size() + 1);
  pathsSet.store(true);
}

void ForgetScratchAtEnd() { pathsSet.store(false); }

void RemoveScratchNow() noexcept {
  if (!pathsSet.exchange(false)) return;
  unlink(filePath);
  rmdir(folderPath);
}

}  // namespace plat
