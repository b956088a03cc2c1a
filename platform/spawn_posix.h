// What every POSIX start of a child program shares: pipes whose ends stay clear of the three
// standard streams, and posix_spawn's file actions and attributes owned and released on every
// path. Header only, for the platform's process start and for the companions' static, Qt-free
// adapters.
#pragma once

#include "posix_primitives.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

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

}  // namespace plat::posix
