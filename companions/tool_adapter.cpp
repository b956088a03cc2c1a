// RunAdapted on POSIX: the tool gets the adapter's standard input and one pipe each for its
// standard output and standard error; both pipes are read as they fill (poll), so neither
// stream can stall the other, and each passes through its own filter to the same stream of the
// adapter. The tool ends with the adapter: the kernel kills it when the adapter's process ends
// in any way (PR_SET_PDEATHSIG), and a signal that asks the adapter to end is passed on to it,
// so that the tool ends first and the adapter passes on its last output and its end.
#include "tool_adapter.h"

#include "posix_primitives.h"
#include "spawn_posix.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = plat::RetryAfterSignal([&] { return write(fd, bytes.data(), bytes.size()); });
    if (written <= 0) return;  // the reader has gone: the rest has nowhere to go
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// A pipe whose ends sit above the standard streams (so that setting up the tool's streams
// cannot overwrite them) and are closed on exec.
struct Pipe {
  plat::UniqueFd read;
  plat::UniqueFd write;
  bool Open() {
    int ends[2];
    const bool opened = plat::posix::OpenChildPipe(ends);
    read.Reset(ends[0]);
    write.Reset(ends[1]);
    return opened;
  }
};

int CannotRun(const char* adapter, const char* toolPath, int error) {
  std::fprintf(stderr, "%s: cannot run %s: %s\n", adapter, toolPath, std::strerror(error));
  return 127;
}

std::vector<char*> ToolArguments(const char* toolPath, int argc, char** argv) {
  std::vector<char*> arguments{const_cast<char*>(toolPath)};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  arguments.push_back(nullptr);
  return arguments;
}

// The signals that ask a process to end; while the tool runs, the adapter passes them on to it.
constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};

volatile sig_atomic_t toolProcess = 0;

void PassOn(int signal) {
  if (toolProcess > 0) kill(toolProcess, signal);
}

// Passes the ending signals on to the tool while it lives; they are held back from the
// construction until the tool's process is known (Started), so that none is lost in between.
class SignalsPassedOn {
 public:
  SignalsPassedOn() {
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal : kEndingSignals) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &mask_);
    struct sigaction passOn {};
    passOn.sa_handler = PassOn;
    sigemptyset(&passOn.sa_mask);
    // A signal that the adapter was started with ignored (nohup) stays ignored, by the tool too.
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], nullptr, &previous_[i]);
      if (previous_[i].sa_handler != SIG_IGN) sigaction(kEndingSignals[i], &passOn, nullptr);
    }
  }
  ~SignalsPassedOn() {
    Ended();
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  SignalsPassedOn(const SignalsPassedOn&) = delete;
  SignalsPassedOn& operator=(const SignalsPassedOn&) = delete;

  // In the parent once the tool's process exists: signals held back so far reach it now.
  void Started(pid_t tool) {
    toolProcess = tool;
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }
  // Once the tool has ended, before its process is reaped and its number may be another's.
  void Ended() { toolProcess = 0; }
  // In the tool's process before the exec: the signals as the adapter had them (the exec
  // makes a caught one the default again and keeps an ignored one ignored).
  void Reset() const {
    for (size_t i = 0; i < std::size(kEndingSignals); ++i) sigaction(kEndingSignals[i], &previous_[i], nullptr);
    sigprocmask(SIG_SETMASK, &mask_, nullptr);
  }

 private:
  sigset_t mask_;
  struct sigaction previous_[std::size(kEndingSignals)];
};

// In the forked child: becomes the tool with its output on the two pipes. Killed as soon as
// the adapter ends; an adapter that ended before that was set (the child then has another
// parent) leaves the tool nobody to run for.
[[noreturn]] void BecomeTool(pid_t adapter, const SignalsPassedOn& signals, const Pipe& out, const Pipe& err,
                             std::vector<char*>& arguments, const char* adapterName) {
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != adapter) _exit(127);
  signals.Reset();
  if (dup2(out.write.Get(), STDOUT_FILENO) < 0 || dup2(err.write.Get(), STDERR_FILENO) < 0) _exit(127);
  execv(arguments[0], arguments.data());
  _exit(CannotRun(adapterName, arguments[0], errno));
}

}  // namespace

int ExecTool(const char* toolPath, int argc, char** argv) {
  std::vector<char*> arguments = ToolArguments(toolPath, argc, argv);
  execv(toolPath, arguments.data());
  return CannotRun(argv[0], toolPath, errno);
}

int RunAdapted(const char* toolPath, int argc, char** argv, const LineRule& rule) {
  Pipe out;
  Pipe err;
  if (!out.Open() || !err.Open()) return CannotRun(argv[0], toolPath, errno);
  std::vector<char*> arguments = ToolArguments(toolPath, argc, argv);

  std::fflush(nullptr);  // nothing buffered is written twice, by the child as well
  SignalsPassedOn signals;
  const pid_t adapter = getpid();
  const pid_t pid = fork();
  if (pid == 0) BecomeTool(adapter, signals, out, err, arguments, argv[0]);
  if (pid < 0) return CannotRun(argv[0], toolPath, errno);
  signals.Started(pid);
  out.write.Reset();
  err.write.Reset();

  LineFilter filters[2] = {
      LineFilter(rule, [](std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }),
      LineFilter(rule, [](std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); })};
  pollfd streams[2] = {{out.read.Get(), POLLIN, 0}, {err.read.Get(), POLLIN, 0}};
  Pipe* pipes[2] = {&out, &err};
  char buffer[65536];
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    if (plat::RetryAfterSignal([&] { return poll(streams, 2, -1); }) < 0) break;
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      const ssize_t got = plat::RetryAfterSignal([&] { return read(streams[i].fd, buffer, sizeof buffer); });
      if (got > 0) {
        filters[i].Feed(std::string_view(buffer, static_cast<size_t>(got)));
      } else {
        filters[i].Finish();
        pipes[i]->read.Reset();
        streams[i].fd = -1;  // poll skips it from now on
      }
    }
  }
  for (LineFilter& filter : filters) filter.Finish();
  out.read.Reset();  // after a failed poll: a tool still writing ends instead of blocking
  err.read.Reset();

  // Waited for without reaping it first, so that no signal is passed on to a process that
  // took its number.
  siginfo_t ended{};
  plat::RetryAfterSignal([&] { return waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT); });
  signals.Ended();
  int status = 0;
  plat::RetryAfterSignal([&] { return waitpid(pid, &status, 0); });
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}
