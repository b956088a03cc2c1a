// Pieces of a test run as processes of their own: forked copies of the test process that run
// the real routines, to see what several instances do at the same time and how much memory one
// takes at its peak. A child hands back the text that its work returns.
#pragma once

#include <cerrno>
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
    if (pipe(ends_) != 0) ends_[0] = ends_[1] = -1;
  }
  ~StartGate() { Open(); close(ends_[0]); }
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;

  // In a child: waits until the test opens the gate.
  void Pass() const {
    close(ends_[1]);
    char byte;
    while (read(ends_[0], &byte, 1) < 0 && errno == EINTR) {
    }
  }
  // In the test: lets every waiting child go.
  void Open() {
    if (ends_[1] >= 0) close(std::exchange(ends_[1], -1));
  }

 private:
  int ends_[2];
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
    pid_ = fork();
    if (pid_ == 0) {
      close(ends[0]);
      std::string output;
      try {
        output = work();
      } catch (const std::exception& error) {
        output = std::string("exception: ") + error.what();
      }
      for (size_t done = 0; done < output.size();) {
        const ssize_t n = write(ends[1], output.data() + done, output.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) _exit(2);
        done += static_cast<size_t>(n);
      }
      _exit(0);
    }
    close(ends[1]);
    output_ = ends[0];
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
      const ssize_t n = read(output_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      outcome.output.append(buffer, static_cast<size_t>(n));
    }
    close(output_);
    int status = 0;
    rusage usage{};
    while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    outcome.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakKilobytes = usage.ru_maxrss;
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  int output_ = -1;
};
