// WriteWholeFile on POSIX descriptors.
#include "file_write.h"

#include "app_error.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

void WriteFile(const std::string& path, std::string_view bytes, int extraFlags) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | extraFlags, 0644);
  if (fd < 0) throw FileCreateError(path, errno);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      close(fd);
      throw FileCreateError(path, error);
    }
    done += static_cast<size_t>(n);
  }
  if (close(fd) != 0) throw FileCreateError(path, errno);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) { WriteFile(path, bytes, O_NOFOLLOW); }

void WriteChosenFile(const std::string& path, std::string_view bytes) { WriteFile(path, bytes, 0); }
