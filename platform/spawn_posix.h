// What every POSIX start of a child program shares: pipes whose ends stay clear of the three
// standard streams, posix_spawn's file actions and attributes owned and released on every path,
// and the start itself, which gives a child owned with its process descriptor. Header only, for
// the platform's children (the console tool runner's and the desktop tools) and for the
// companions' static, Qt-free adapters.
#pragma once

#include "posix_primitives.h"

#include <fcntl.h>
#include <csignal>
#include <spawn.h>
#include <string>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace plat::posix {

// Moves a new descriptor above the three standard streams, so that setting up the child's
// standard streams never overwrites it. Keeps close-on-exec.
inline bool KeepAboveStandardStreams(int& fd) {
  if (fd > STDERR_FILENO) return true;
  const UniqueFd low(fd);
  fd = fcntl(low.Get(), F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  return fd >= 0;
}

// A pipe, both ends closed on exec and above the standard streams. On failure both ends are
// -1 (or closed by the caller's owner of them) and false is returned.
inline bool OpenChildPipe(int ends[2]) {
  ends[0] = ends[1] = -1;
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  const bool kept = KeepAboveStandardStreams(ends[0]);
  return KeepAboveStandardStreams(ends[1]) && kept;
}

// A connected pair of stream sockets, both ends as OpenChildPipe gives them. For a child's
// standard input: a send (MSG_NOSIGNAL) to a child that has gone fails instead of raising SIGPIPE.
inline bool OpenChildSocketPair(int ends[2]) {
  ends[0] = ends[1] = -1;
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  const bool kept = KeepAboveStandardStreams(ends[0]);
  return KeepAboveStandardStreams(ends[1]) && kept;
}

// posix_spawn's file actions, released on every path.
class SpawnActions {
 public:
  SpawnActions() : error_(posix_spawn_file_actions_init(&actions_)), initialised_(error_ == 0) {}
  ~SpawnActions() {
    if (initialised_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;

  void Dup(int from, int to) {
    if (error_ == 0) error_ = posix_spawn_file_actions_adddup2(&actions_, from, to);
  }
  void OpenNull(int to, int flags) {
    if (error_ == 0) error_ = posix_spawn_file_actions_addopen(&actions_, to, "/dev/null", flags, 0);
  }
  // Closes every descriptor above the standard streams in the child, also those that other
  // code of the program opened without close-on-exec.
  void CloseTheRest() {
    if (error_ == 0) error_ = posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
  }
  // Starts the child in `folder`.
  void ChangeFolder(const char* folder) {
    if (error_ == 0) error_ = posix_spawn_file_actions_addchdir_np(&actions_, folder);
  }
  bool ok() const { return error_ == 0; }
  // The error number of the first action that could not be added, 0 when none failed.
  int error() const { return error_; }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  int error_;
  const bool initialised_;
};

// posix_spawn's attributes, released on every path.
class SpawnAttributes {
 public:
  SpawnAttributes() { ok_ = posix_spawnattr_init(&attributes_) == 0; }
  ~SpawnAttributes() {
    if (ok_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;

  // The child leads a session of its own, apart from this process's terminal.
  void NewSession() { ok_ = ok_ && posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID) == 0; }
  bool ok() const { return ok_; }
  const posix_spawnattr_t* get() const { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
  bool ok_ = false;
};

// The exit code in a wait status; 128 plus the signal's number for a child ended by a signal.
inline int ExitCodeOf(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 0;
}

// One started child: its process id and its process descriptor, which becomes readable when the
// child ends. A child not yet reaped when its owner goes is killed; either way it is reaped, so
// no zombie stays behind.
class SpawnedChild {
 public:
  SpawnedChild() = default;
  SpawnedChild(SpawnedChild&& other) noexcept
      : pid_(std::exchange(other.pid_, -1)), pidfd_(std::move(other.pidfd_)), status_(other.status_) {}
  SpawnedChild& operator=(SpawnedChild&&) = delete;
  SpawnedChild(const SpawnedChild&) = delete;
  SpawnedChild& operator=(const SpawnedChild&) = delete;
  ~SpawnedChild() { Kill(); }

  // Starts the program at `path` with `argv` (element 0 the name the child sees as its own),
  // this process's environment, `actions` and `attributes` (none: posix_spawn's defaults).
  // Gives 0, or the error number of the start or of opening the process descriptor; no child
  // is left behind then. glibc's posix_spawn reports a failed exec as its result.
  int Start(const std::string& path, const std::vector<std::string>& argv, const SpawnActions& actions,
            const SpawnAttributes* attributes) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, path.c_str(), actions.get(), attributes ? attributes->get() : nullptr,
                                  arguments.data(), environ);
    if (error != 0) return error;
    pid_ = pid;
    // Through syscall: glibc 2.36's <sys/pidfd.h> lacks the C linkage that C++ needs.
    pidfd_.Reset(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
    if (pidfd_.Valid()) return 0;
    const int reason = errno;
    Kill();
    return reason;
  }

  // Readable once the child has ended (to wait on beside other descriptors); -1 before a start.
  int Descriptor() const { return pidfd_.Get(); }
  // Waits for the child's end, without a time limit unless its descriptor was seen readable,
  // and gives its wait status (that of the first reaping on later calls).
  int Reap() {
    if (pid_ > 0) {
      RetryAfterSignal([this] { return waitpid(pid_, &status_, 0); });
      pid_ = -1;
      pidfd_.Reset();
    }
    return status_;
  }
  // Kills the child unless it has been reaped, and reaps it.
  void Kill() {
    if (pid_ > 0) kill(pid_, SIGKILL);
    Reap();
  }

 private:
  pid_t pid_ = -1;  // -1 once reaped
  UniqueFd pidfd_;
  int status_ = 0;
};

}  // namespace plat::posix
