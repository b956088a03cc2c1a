// ReadRegularFile on POSIX descriptors.
#include "regular_file.h"

#include "posix_primitives.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<std::string> ReadRegularFile(const std::string& path, off_t limit) {
  struct stat info;
  // Looked at before opening, so a pipe or device is refused without being opened, and a file
  // already over `limit` is never read.
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > limit) return std::nullopt;
  // Non-blocking, since a pipe may have replaced the path between the stat and the open.
  const plat::UniqueFd file(
      plat::RetryAfterSignal([&] { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }));
  // The path may name another file by now.
  if (!file.Valid() || fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t got = plat::RetryAfterSignal([&] { return read(file.Get(), buffer, sizeof buffer); });
    if (got < 0) return std::nullopt;
    if (got == 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(got));
    // The size is checked again while reading, since the file may have grown after the stat.
    if (bytes.size() > static_cast<size_t>(limit)) return std::nullopt;  // it grew while read
  }
}
