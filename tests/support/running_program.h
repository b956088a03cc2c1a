// A program that a test starts and lets run beside it: extra environment, standard streams on
// /dev/null, the signals it starts with ignored (every other one has its default action), signals
// sent to it, and its end awaited on its process descriptor for at most a given time. A program
// still running when the object goes is killed.
#pragma once

#include "child_environment.h"
#include "posix_primitives.h"
#include "spawn_posix.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class RunningProgram {
 public:
  // Starts argv[0] with `environment` ("NAME=value") added to this process's environment, and
  // with the signals `ignored` ignored, as a starter such as nohup leaves them.
  RunningProgram(std::vector<std::string> argv, const std::vector<std::string>& environment,
                 const std::vector<int>& ignored = {}) {
    std::vector<std::string> env = EnvironmentWith(environment);
    plat::posix::SpawnActions files;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) files.OpenNull(fd, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    // An ignored signal stays ignored across exec; the others are set back to their default.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigfillset(&defaults);
    std::vector<struct sigaction> before(ignored.size());
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    for (size_t i = 0; i < ignored.size(); ++i) {
      sigdelset(&defaults, ignored[i]);
      sigaction(ignored[i], &ignore, &before[i]);
    }
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    if (!files.ok() ||
        posix_spawn(&pid_, argv[0].c_str(), files.get(), &attributes, Pointers(argv).data(), Pointers(env).data()) != 0)
      pid_ = -1;
    for (size_t i = 0; i < ignored.size(); ++i) sigaction(ignored[i], &before[i], nullptr);
    posix_spawnattr_destroy(&attributes);
    if (pid_ > 0) ended_ = plat::UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid_, 0)));
  }
  ~RunningProgram() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return pid_ > 0 && ended_.Valid(); }
  pid_t Pid() const { return pid_; }
  // The process descriptor, readable once the program has ended (to wait on beside others).
  int EndDescriptor() const { return ended_.Get(); }
  void Signal(int signal) const { kill(pid_, signal); }

  // The wait status once the program has ended, waiting at most `limit` for its end; nothing
  // while it runs.
  std::optional<int> WaitFor(std::chrono::milliseconds limit) {
    if (status_) return status_;
    pollfd end{ended_.Get(), POLLIN, 0};
    const int timeout = static_cast<int>(limit.count());
    if (plat::RetryAfterSignal([&] { return poll(&end, 1, timeout); }) <= 0) return std::nullopt;
    int status = 0;
    if (plat::RetryAfterSignal([&] { return waitpid(pid_, &status, 0); }) == pid_) status_ = status;
    return status_;
  }

  // Whether the program catches `signal` now (its SigCgt mask in /proc).
  bool Catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
  }

 private:
  static std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
  }

  pid_t pid_ = -1;
  plat::UniqueFd ended_;  // the process descriptor: readable once the program has ended
  std::optional<int> status_;
};
