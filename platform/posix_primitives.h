// The few POSIX pieces that every system call of the platform layer shares: a call retried
// when a signal interrupts it, a file descriptor owned and closed on every path, and an
// exclusive lock on an open descriptor. Header only, so that the static adapters use them too.
#pragma once

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace plat {

// Calls `call` until it ends other than by EINTR and gives its last result; errno then holds
// that call's reason where it failed.
template <class Call>
auto RetryAfterSignal(Call&& call) {
  auto result = call();
  while (result == -1 && errno == EINTR) result = call();
  return result;
}

// Owns one file descriptor: closes it when the owner ends or takes another.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  ~UniqueFd() { Reset(); }
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }
  // Gives the descriptor up without closing it.
  int Release() { return std::exchange(fd_, -1); }
  // Closes the held descriptor (a close is never retried: the descriptor is gone either way)
  // and holds `fd` instead. Gives the error of that close, 0 when it succeeded or none was held.
  int Reset(int fd = -1) {
    int error = 0;
    if (fd_ >= 0 && close(fd_) != 0) error = errno;
    fd_ = fd;
    return error;
  }

 private:
  int fd_ = -1;
};

// Waits until this process holds the exclusive flock(2) lock on `fd`; gives 0 or the error
// number. The lock ends when the last descriptor of that open file is closed.
inline int LockExclusive(int fd) {
  return RetryAfterSignal([fd] { return flock(fd, LOCK_EX); }) == 0 ? 0 : errno;
}

}  // namespace plat
