// A program that a test runs to its end, with what it wrote captured: standard input from a
// file, standard output and standard error each captured or together on one stream, and, where
// a test asks, extra environment, a working folder of its own, a limit on its address space or a
// standard output whose reader has gone. A program still running at the time limit is killed.
#pragma once

#include "child_environment.h"
#include "posix_primitives.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct RunRequest {
  std::vector<std::string> argv{};
  std::string input = "/dev/null";
  std::vector<std::string> environment{};  // "NAME=value", added to this process's own
  std::string workingFolder{};           // empty: this process's own
  bool errorWithOutput = false;          // standard error on the stream of standard output
  bool outputReaderGone = false;         // standard output (and error with it) a pipe nobody reads
  rlim_t addressSpace = RLIM_INFINITY;   // bytes
  std::chrono::milliseconds limit = std::chrono::minutes(2);
};

struct CapturedRun {
  bool started = false;
  std::string out;
  std::string err;
  int exitCode = -1;  // -1 when it did not end by exiting
  int signal = 0;     // the signal that ended it
  bool timedOut = false;
};

// A descriptor of the process that becomes readable when it ends. Through syscall: glibc 2.36's
// <sys/pidfd.h> lacks the C linkage that C++ needs.
inline plat::UniqueFd ProcessDescriptor(pid_t pid) {
  return plat::UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
}

namespace captured_run_detail {

inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

inline std::string Contents(int fd) {
  std::string bytes;
  char buffer[65536];
  for (off_t at = 0;;) {
    const ssize_t got = plat::RetryAfterSignal([&] { return pread(fd, buffer, sizeof buffer, at); });
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<size_t>(got));
    at += got;
  }
}

}  // namespace captured_run_detail

inline CapturedRun RunCaptured(const RunRequest& request) {
  using namespace captured_run_detail;
  std::vector<std::string> argv = request.argv;
  std::vector<std::string> environment = EnvironmentWith(request.environment);
  const std::vector<char*> argvPointers = Pointers(argv);
  const std::vector<char*> environmentPointers = Pointers(environment);
  const plat::UniqueFd out(memfd_create("out", MFD_CLOEXEC));
  const plat::UniqueFd err(memfd_create("err", MFD_CLOEXEC));
  plat::UniqueFd gone;  // the writing end of a pipe whose reading end is closed at once
  if (request.outputReaderGone) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == 0) {
      const plat::UniqueFd reader(ends[0]);  // closed right here: nobody reads
      gone.Reset(ends[1]);
    }
  }
  CapturedRun run;
  if (!out.Valid() || !err.Valid() || (request.outputReaderGone && !gone.Valid())) return run;

  const pid_t pid = fork();
  if (pid == 0) {
    const int input = open(request.input.c_str(), O_RDONLY | O_CLOEXEC);
    const int output = request.outputReaderGone ? gone.Get() : out.Get();
    const int error = request.errorWithOutput || request.outputReaderGone ? output : err.Get();
    if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
        dup2(error, STDERR_FILENO) < 0)
      _exit(127);
    if (!request.workingFolder.empty() && chdir(request.workingFolder.c_str()) != 0) _exit(127);
    const rlimit space{request.addressSpace, request.addressSpace};
    if (request.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0) _exit(127);
    execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
    _exit(127);
  }
  if (pid < 0) return run;
  run.started = true;
  const plat::UniqueFd process = ProcessDescriptor(pid);
  pollfd ended{process.Get(), POLLIN, 0};
  if (process.Valid() &&
      plat::RetryAfterSignal([&] { return poll(&ended, 1, static_cast<int>(request.limit.count())); }) == 0) {
    kill(pid, SIGKILL);
    run.timedOut = true;
  }
  int status = 0;
  plat::RetryAfterSignal([&] { return waitpid(pid, &status, 0); });
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = Contents(out.Get());
  run.err = Contents(err.Get());
  return run;
}
