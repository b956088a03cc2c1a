// VirtualDisplay and RunChild on posix_spawn.
#include "child_process.h"

#include "child_environment.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace window_test {
namespace {

std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<VirtualDisplay> VirtualDisplay::Start() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, ends[1], 3);  // dup2 clears close-on-exec
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"};
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, "Xvfb", &files, nullptr, Pointers(args).data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(ends[1]);
  if (started != 0) {
    close(ends[0]);
    return std::nullopt;
  }
  // Xvfb writes the display number it chose once it accepts clients.
  const std::string number = ReadAll(ends[0]);
  close(ends[0]);
  if (number.empty() || number.back() != '\n') {
    kill(pid, SIGTERM);
    Wait(pid);
    return std::nullopt;
  }
  return VirtualDisplay(pid, ":" + number.substr(0, number.size() - 1));
}

VirtualDisplay::VirtualDisplay(VirtualDisplay&& other) noexcept : pid_(other.pid_), name_(std::move(other.name_)) {
  other.pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Wait(pid_);
}

ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment) {
  ChildResult result;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&files, ends[1], STDERR_FILENO);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentWith(environment);
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, args[0].c_str(), &files, nullptr, Pointers(args).data(), Pointers(env).data());
  posix_spawn_file_actions_destroy(&files);
  close(ends[1]);
  if (started == 0) result.output = ReadAll(ends[0]);
  close(ends[0]);
  if (started == 0) result.exitCode = Wait(pid);
  return result;
}

}  // namespace window_test
