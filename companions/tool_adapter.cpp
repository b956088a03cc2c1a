// RunAdapted on POSIX: the tool gets the adapter's standard input and one pipe each for its
// standard output and standard error; both pipes are read as they fill (poll), so neither
// stream can stall the other, and each passes through its own filter to the same stream of the
// adapter.
#include "tool_adapter.h"

#include "spawn_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // the reader has gone: the rest has nowhere to go
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// A pipe whose ends sit above the standard streams (so that setting up the tool's streams
// cannot overwrite them) and are closed on exec and when the pipe is destroyed.
struct Pipe {
  int ends[2] = {-1, -1};
  Pipe() { plat::posix::OpenChildPipe(ends); }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  bool ok() const { return ends[0] >= 0 && ends[1] >= 0; }
  void CloseRead() { Close(ends[0]); }
  void CloseWrite() { Close(ends[1]); }
  static void Close(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

int CannotRun(const char* adapter, const char* toolPath, int error) {
  std::fprintf(stderr, "%s: cannot run %s: %s\n", adapter, toolPath, std::strerror(error));
  return 127;
}

}  // namespace

int ExecTool(const char* toolPath, int argc, char** argv) {
  std::vector<char*> arguments{const_cast<char*>(toolPath)};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  arguments.push_back(nullptr);
  execv(toolPath, arguments.data());
  return CannotRun(argv[0], toolPath, errno);
}

int RunAdapted(const char* toolPath, int argc, char** argv, const LineRule& rule) {
  Pipe out;
  Pipe err;
  if (!out.ok() || !err.ok()) return CannotRun(argv[0], toolPath, errno);

  plat::posix::SpawnActions actions;
  actions.Dup(out.ends[1], STDOUT_FILENO);
  actions.Dup(err.ends[1], STDERR_FILENO);
  if (!actions.ok()) return CannotRun(argv[0], toolPath, errno);
  std::vector<char*> arguments{const_cast<char*>(toolPath)};
  arguments.insert(arguments.end(), argv + 1, argv + argc);
  arguments.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, toolPath, actions.get(), nullptr, arguments.data(), environ);
  out.CloseWrite();
  err.CloseWrite();
  if (spawned != 0) return CannotRun(argv[0], toolPath, spawned);

  LineFilter filters[2] = {
      LineFilter(rule, [](std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }),
      LineFilter(rule, [](std::string_view bytes) { WriteAll(STDERR_FILENO, bytes); })};
  pollfd streams[2] = {{out.ends[0], POLLIN, 0}, {err.ends[0], POLLIN, 0}};
  Pipe* pipes[2] = {&out, &err};
  char buffer[65536];
  while (streams[0].fd >= 0 || streams[1].fd >= 0) {
    if (poll(streams, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (streams[i].fd < 0 || streams[i].revents == 0) continue;
      const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
      if (got > 0) {
        filters[i].Feed(std::string_view(buffer, static_cast<size_t>(got)));
      } else if (got == 0 || errno != EINTR) {
        filters[i].Finish();
        pipes[i]->CloseRead();
        streams[i].fd = -1;  // poll skips it from now on
      }
    }
  }
  for (LineFilter& filter : filters) filter.Finish();
  out.CloseRead();  // after a failed poll: a tool still writing ends instead of blocking
  err.CloseRead();

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 1;
}
