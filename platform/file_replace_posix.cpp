// Whole-file reads and replacement by rename on POSIX descriptors.
#include "file_replace.h"
#include "platform_error.h"
#include "posix_primitives.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Loops because write may take only part of the bytes. Gives false at the first failure, with
// errno left from that write; how much had already been written is not told.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = RetryAfterSignal([&] { return write(fd, bytes.data(), bytes.size()); });
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// Only ENOENT gives an empty result, so a missing file is told apart from one that exists but
// cannot be opened. errno is read right after the open, before anything else can change it.
std::optional<std::string> ReadFileIfPresent(const std::string& path, size_t maxBytes) {
  const UniqueFd fd(RetryAfterSignal([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (!fd.Valid() && errno == ENOENT) return std::nullopt;
  if (!fd.Valid()) throw PlatformError(errno, "Cannot open", path);
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t n = RetryAfterSignal([&] { return read(fd.Get(), buffer, sizeof buffer); });
    if (n < 0) throw PlatformError(errno, "Cannot read", path);
    if (n == 0) break;
    // Written as a subtraction so that it cannot overflow; content.size() never passes maxBytes.
    // With maxBytes 10, 8 bytes held and 4 more read: 4 > 2, so EFBIG.
    if (static_cast<size_t>(n) > maxBytes - content.size()) throw PlatformError(EFBIG, "Cannot read", path);
    content.append(buffer, static_cast<size_t>(n));
  }
  return content;
}

void MakeFolders(const std::string& folder, unsigned mode) {
  // The search starts at index 1 so that a leading "/" does not give an empty part. "/a/b" gives
  // "/a" and then "/a/b"; a trailing slash only repeats the last folder, which gives EEXIST.
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
      throw PlatformError(errno, "Cannot create the folder", part);
    if (slash == std::string::npos) break;
  }
  struct stat info;
  // EEXIST is also what mkdir gives when a non-folder stands at the name, so only this check shows
  // the last part is a folder.
  if (stat(folder.c_str(), &info) != 0) throw PlatformError(errno, "Cannot create the folder", folder);
  if (!S_ISDIR(info.st_mode)) throw PlatformError(ENOTDIR, "Cannot create the folder", folder);
}

void ReplaceFile(const std::string& path, std::string_view bytes, unsigned newMode) {
  // The temporary file sits in the same folder so that the rename stays within one file system.
  // mkostemp replaces the six X's with a unique name.
  std::string temporary = path + ".XXXXXX";
  UniqueFd fd(mkostemp(temporary.data(), O_CLOEXEC));
  if (!fd.Valid()) throw PlatformError(errno, "Cannot create a file beside", path);
  struct stat old;
  const mode_t mode = stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : static_cast<mode_t>(newMode);
  // fchmod is not reduced by the umask. The fsync comes before the rename so that the name never
  // leads to content not yet on disk. errno is saved before Reset and unlink can change it.
  if (fchmod(fd.Get(), mode) != 0 || !WriteAll(fd.Get(), bytes) || fsync(fd.Get()) != 0) {
    const int error = errno;
    fd.Reset();
    unlink(temporary.c_str());
    throw PlatformError(error, "Cannot write", temporary);
  }
  // A failing close can report a late write error, so it too stops the rename.
  int error = fd.Reset();
  if (error == 0 && rename(temporary.c_str(), path.c_str()) != 0) error = errno;
  if (error != 0) {
    unlink(temporary.c_str());
    throw PlatformError(error, "Cannot replace", path);
  }
}

}  // namespace plat
