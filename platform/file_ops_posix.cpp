// The file operations on POSIX descriptors and paths.
#include "file_ops.h"
#include "posix_primitives.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// Copies everything from `in` to `out`; returns 0 or the error number. The kernel copies
// between the two files itself where it can (no pass through this process, a shared extent on
// file systems that have them); otherwise the bytes go through a buffer.
int CopyContent(int in, int out) {
  for (;;) {
    const ssize_t copied =
        RetryAfterSignal([&] { return copy_file_range(in, nullptr, out, nullptr, size_t{1} << 30, 0); });
    if (copied == 0) return 0;
    if (copied < 0) {
      // Not offered between these two files: copy through the buffer from where it stopped.
      if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) break;
      return errno;
    }
  }
  char buffer[65536];
  for (;;) {
    const ssize_t got = RetryAfterSignal([&] { return read(in, buffer, sizeof buffer); });
    if (got < 0) return errno;
    if (got == 0) return 0;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = RetryAfterSignal([&] { return write(out, buffer + done, static_cast<size_t>(got - done)); });
      if (put < 0) return errno;
      done += put;
    }
  }
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return -1;
  return static_cast<int64_t>(info.st_size);
}

bool FileOrLinkExists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DeleteFile(const std::string& path) { return unlink(path.c_str()) == 0; }

void DeleteFolderTree(const std::string& path) {
  // Depth first, so that each folder is empty when its turn comes; what cannot be removed stays.
  const auto removeEntry = [](const char* entry, const struct stat*, int, FTW*) {
    std::remove(entry);
    return 0;
  };
  nftw(path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS | FTW_MOUNT);
}

int CopyToNewFile(const std::string& from, const std::string& to) {
  const UniqueFd in(RetryAfterSignal([&] { return open(from.c_str(), O_RDONLY | O_CLOEXEC); }));
  if (!in.Valid()) return errno;
  // O_EXCL refuses whatever stands at `to`, a link too; O_NOFOLLOW says so once more.
  UniqueFd out(RetryAfterSignal(
      [&] { return open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR); }));
  if (!out.Valid()) return errno;
  // The umask may have taken the write bit; the copy must stay writable so it can be replaced.
  int error = fchmod(out.Get(), S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
  if (error == 0) error = CopyContent(in.Get(), out.Get());
  const int closeError = out.Reset();
  if (error == 0) error = closeError;
  // The file at `to` is the one this call created, so removing it touches nothing else.
  if (error != 0) unlink(to.c_str());
  return error;
}

bool SetCurrentFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

}  // namespace plat
