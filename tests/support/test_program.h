// Programs that a test starts: the one way the tests start a program of their own or a system
// tool. A program gets its standard input from a file, its standard output and standard error
// captured (apart, or together on one stream, or on a pipe whose reader has gone), extra
// environment, and where a test asks a working folder of its own, a limit on its address space,
// the signals it starts with ignored (as nohup leaves them; every other one has its default
// action) and one descriptor of the test's as its descriptor 3. A test either lets it run
// beside it (RunningProgram: signals sent to it, its end awaited for at most a given time) or
// runs it to its end (RunCaptured). A program still running when its owner goes is killed.
#pragma once

#include "child_environment.h"
#include "posix_primitives.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct RunRequest {
  std::vector<std::string> argv{};         // argv[0]: a path, or a bare name looked for on PATH
  std::string input = "/dev/null";
  std::vector<std::string> environment{};  // "NAME=value", added to this process's own
  std::string workingFolder{};             // empty: this process's own
  bool errorWithOutput = false;            // standard error on the stream of standard output
  bool outputReaderGone = false;           // standard output (and error with it) a pipe nobody reads
  rlim_t addressSpace = RLIM_INFINITY;     // bytes
  std::vector<int> ignored{};              // signals the program starts with ignored
  int descriptor3 = -1;                    // a descriptor of the test's, given as the program's 3
  std::chrono::milliseconds limit = std::chrono::minutes(2);  // RunCaptured's time limit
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

namespace test_program_detail {

inline std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// `name` itself when it holds a "/", else the first file of that name in PATH that may be
// executed (the name unchanged when there is none, so that its start fails).
inline std::string Found(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t begin = 0; begin <= folders.size();) {
    const size_t end = std::min(folders.find(':', begin), folders.size());
    const std::string candidate = (end == begin ? "." : folders.substr(begin, end - begin)) + "/" + name;
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
    begin = end + 1;
  }
  return name;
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

}  // namespace test_program_detail

class RunningProgram {
 public:
  explicit RunningProgram(const RunRequest& request) {
    using namespace test_program_detail;
    std::vector<std::string> argv = request.argv;
    if (argv.empty()) return;
    const std::string program = Found(argv[0]);
    std::vector<std::string> environment = EnvironmentWith(request.environment);
    const std::vector<char*> argvPointers = Pointers(argv);
    const std::vector<char*> environmentPointers = Pointers(environment);
    out_.Reset(memfd_create("out", MFD_CLOEXEC));
    err_.Reset(memfd_create("err", MFD_CLOEXEC));
    plat::UniqueFd gone;  // the writing end of a pipe whose reading end is closed at once
    if (request.outputReaderGone) {
      int ends[2];
      if (pipe2(ends, O_CLOEXEC) == 0) {
        const plat::UniqueFd reader(ends[0]);  // closed right here: nobody reads
        gone.Reset(ends[1]);
      }
    }
    if (!out_.Valid() || !err_.Valid() || (request.outputReaderGone && !gone.Valid())) return;

    // Between fork and exec the child makes only calls that are safe in a forked copy of a
    // process with threads.
    pid_ = fork();
    if (pid_ == 0) {
      const int input = open(request.input.c_str(), O_RDONLY | O_CLOEXEC);
      const int output = request.outputReaderGone ? gone.Get() : out_.Get();
      const int error = request.errorWithOutput || request.outputReaderGone ? output : err_.Get();
      if (input < 0 || dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0 ||
          dup2(error, STDERR_FILENO) < 0)
        _exit(127);
      // dup2 onto itself keeps close-on-exec, so that case clears it instead.
      if (request.descriptor3 == 3 ? fcntl(3, F_SETFD, 0) != 0
                                   : request.descriptor3 >= 0 && dup2(request.descriptor3, 3) < 0)
        _exit(127);
      if (!request.workingFolder.empty() && chdir(request.workingFolder.c_str()) != 0) _exit(127);
      const rlimit space{request.addressSpace, request.addressSpace};
      if (request.addressSpace != RLIM_INFINITY && setrlimit(RLIMIT_AS, &space) != 0) _exit(127);
      struct sigaction action = {};
      for (int signal = 1; signal < NSIG; ++signal) {
        action.sa_handler = SIG_DFL;
        for (int ignored : request.ignored)
          if (ignored == signal) action.sa_handler = SIG_IGN;
        sigaction(signal, &action, nullptr);
      }
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      execve(program.c_str(), argvPointers.data(), environmentPointers.data());
      _exit(127);
    }
    if (pid_ > 0) ended_ = ProcessDescriptor(pid_);
  }

  // Starts argv[0] with `environment` ("NAME=value") added to this process's environment, and
  // with the signals `ignored` ignored.
  RunningProgram(std::vector<std::string> argv, const std::vector<std::string>& environment,
                 const std::vector<int>& ignored = {})
      : RunningProgram(RunRequest{.argv = std::move(argv), .environment = environment, .ignored = ignored}) {}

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
    if (status_ || !Started()) return status_;
    pollfd end{ended_.Get(), POLLIN, 0};
    const int timeout = static_cast<int>(limit.count());
    if (plat::RetryAfterSignal([&] { return poll(&end, 1, timeout); }) <= 0) return std::nullopt;
    int status = 0;
    if (plat::RetryAfterSignal([&] { return waitpid(pid_, &status, 0); }) == pid_) status_ = status;
    return status_;
  }

  // What the program wrote so far to its standard output (with its standard error when they
  // share the stream), and to its standard error.
  std::string Output() const { return test_program_detail::Contents(out_.Get()); }
  std::string Error() const { return test_program_detail::Contents(err_.Get()); }

  // Whether the program catches `signal` now (its SigCgt mask in /proc).
  bool Catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
  }

 private:
  pid_t pid_ = -1;
  plat::UniqueFd ended_;  // the process descriptor: readable once the program has ended
  plat::UniqueFd out_, err_;
  std::optional<int> status_;
};

// Runs the program to its end, killing it at the request's time limit.
inline CapturedRun RunCaptured(const RunRequest& request) {
  CapturedRun run;
  RunningProgram program(request);
  if (!program.Started()) return run;
  run.started = true;
  std::optional<int> status = program.WaitFor(request.limit);
  if (!status) {
    program.Signal(SIGKILL);
    run.timedOut = true;
    status = program.WaitFor(std::chrono::minutes(1));
  }
  if (status && WIFEXITED(*status)) run.exitCode = WEXITSTATUS(*status);
  if (status && WIFSIGNALED(*status)) run.signal = WTERMSIG(*status);
  run.out = program.Output();
  run.err = program.Error();
  return run;
}
