// A program that a test starts and lets run beside it: extra environment, standard streams on
// /dev/null, signals sent to it, and its end awaited for at most a given time. A program still
// running when the object goes is killed.
#pragma once

#include "child_environment.h"
#include "spawn_posix.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class RunningProgram {
 public:
  // Starts argv[0] with `environment` ("NAME=value") added to this process's environment.
  RunningProgram(std::vector<std::string> argv, const std::vector<std::string>& environment) {
    std::vector<std::string> env = EnvironmentWith(environment);
    plat::posix::SpawnActions files;
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) files.OpenNull(fd, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (!files.ok() ||
        posix_spawn(&pid_, argv[0].c_str(), files.get(), nullptr, Pointers(argv).data(), Pointers(env).data()) != 0)
      pid_ = -1;
  }
  ~RunningProgram() {
    if (pid_ <= 0 || status_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  bool Started() const { return pid_ > 0; }
  void Signal(int signal) const { kill(pid_, signal); }

  // The wait status once the program has ended, waiting at most `limit`; nothing while it runs.
  std::optional<int> WaitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!status_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = status;
      } else if (std::chrono::steady_clock::now() >= end) {
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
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
  std::optional<int> status_;
};
