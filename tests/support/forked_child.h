// Pieces of a test run as processes of their own: forked copies of the test process that run
// the real routines, to see what several instances do at the same time and how much memory one
// takes at its peak. A child hands back the text that its work returns.
#pragma once

#include "posix_primitives.h"

#include <csignal>
#include <exception>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

// In a child: no file that it or the programs it starts write may grow beyond `bytes`; a write
// beyond fails (EFBIG) instead of ending the process.
inline void LimitFileSize(rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
  signal(SIGXFSZ, SIG_IGN);
}

// Holds children back until the test lets them all go at once. Create it before the children.
class StartGate {
 public:
  StartGate() {
    int ends[2];
    if (pipe(ends) != 0) return;
    readEnd_.Reset(ends[0]);
    writeEnd_.Reset(ends[1]);
  }
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;

  // In a child: waits until the test opens the gate.
  void Pass() {
    writeEnd_.Reset();
    char byte;
    plat::RetryAfterSignal([&] { return read(readEnd_.Get(), &byte, 1); });
  }
  // In the test: lets every waiting child go.
  void Open() { writeEnd_.Reset(); }

 private:
  plat::UniqueFd readEnd_, writeEnd_;
};

class ForkedChild {
 public:
  struct Outcome {
    std::string output;  // what the work returned, or "exception: <its text>"
    bool exited = false;  // the child ended normally, with code 0
    long peakKilobytes = 0;  // the child's peak resident memory
  };

  // Forks; the child runs `work` at once and ends without running anything of the test's.
  explicit ForkedChild(const std::function<std::string()>& work) {
    int ends[2];
    if (pipe(ends) != 0) return;
    output_.Reset(ends[0]);
    plat::UniqueFd input(ends[1]);
    pid_ = fork();
    if (pid_ == 0) {
      output_.Reset();
      std::string output;
      try {
        output = work();
      } catch (const std::exception& error) {
        output = std::string("exception: ") + error.what();
      }
      for (size_t done = 0; done < output.size();) {
        const ssize_t n =
            plat::RetryAfterSignal([&] { return write(input.Get(), output.data() + done, output.size() - done); });
        if (n <= 0) _exit(2);
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
  }
  ~ForkedChild() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  ForkedChild(const ForkedChild&) = delete;
  ForkedChild& operator=(const ForkedChild&) = delete;

  // Reads the child's output to its end and waits for the child to end.
  Outcome Wait() {
    Outcome outcome;
    char buffer[4096];
    for (;;) {
      const ssize_t n = plat::RetryAfterSignal([&] { return read(output_.Get(), buffer, sizeof buffer); });
      if (n <= 0) break;
      outcome.output.append(buffer, static_cast<size_t>(n));
    }
    output_.Reset();
    int status = 0;
    rusage usage{};
    plat::RetryAfterSignal([&] { return wait4(pid_, &status, 0, &usage); });
    pid_ = -1;
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakKilobytes = usage.ru_maxrss;
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  plat::UniqueFd output_;
};
