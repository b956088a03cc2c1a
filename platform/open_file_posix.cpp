// OpenFile on a POSIX descriptor; interrupted calls are retried.
#include "open_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

OpenFile::~OpenFile() = default;

int OpenFile::OpenForReading(const std::string& path) {
  Close();
  // The open does not wait for a named pipe's writer.
  const int fd = RetryAfterSignal([&] { return open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
  if (fd < 0) return errno;
  fd_.Reset(fd);
  int error = 0;
  struct stat status;
  // fstat checks the descriptor itself, so the type checked is that of the file actually opened.
  if (fstat(fd, &status) != 0) error = errno;
  else if (S_ISDIR(status.st_mode)) error = EISDIR;
  else if (S_ISREG(status.st_mode) && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) error = errno;
  // On failure nothing stays open, so an OpenFile that reported an error holds no descriptor.
  if (error != 0) Close();
  return error;
}

int OpenFile::CreateForWriting(const std::string& path, Links links) {
  Close();
  const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0);
  // 0644, less the umask, applies only when the file is created; an existing file keeps its mode.
  const int fd = RetryAfterSignal([&] { return open(path.c_str(), flags, 0644); });
  if (fd < 0) return errno;
  fd_.Reset(fd);
  return 0;
}

int OpenFile::Read(void* data, size_t size, size_t& got) {
  // got is cleared first, so a failed read reports 0 bytes.
  got = 0;
  const ssize_t count = RetryAfterSignal([&] { return read(fd_.Get(), data, size); });
  if (count < 0) return errno;
  got = static_cast<size_t>(count);
  return 0;
}

int OpenFile::WriteAll(const void* data, size_t size) {
  const auto* bytes = static_cast<const char*>(data);
  for (size_t done = 0; done < size;) {
    const ssize_t n = RetryAfterSignal([&] { return write(fd_.Get(), bytes + done, size - done); });
    if (n < 0) return errno;
    done += static_cast<size_t>(n);
  }
  return 0;
}

int OpenFile::Seek(int64_t offset, From from, uint64_t& position) {
  // Indexed by the enum's value, so this order must match Start, Current, End.
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const off_t at = lseek(fd_.Get(), static_cast<off_t>(offset), kWhence[static_cast<int>(from)]);
  if (at < 0) return errno;
  position = static_cast<uint64_t>(at);
  return 0;
}

// Offset 0 and length 0 cover the whole file; the advice's result is ignored.
void OpenFile::ReadsSequentially() { posix_fadvise(fd_.Get(), 0, 0, POSIX_FADV_SEQUENTIAL); }

// Gives 0 when no file was open.
int OpenFile::Close() { return fd_.Reset(); }

}  // namespace plat
