// VirtualDisplay and RunChild on posix_spawn.
#include "child_process.h"

#include "child_environment.h"
#include "posix_primitives.h"
#include "spawn_posix.h"

#include <csignal>
#include <fcntl.h>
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
  if (plat::RetryAfterSignal([&] { return waitpid(pid, &status, 0); }) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const plat::UniqueFd& fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = plat::RetryAfterSignal([&] { return read(fd.Get(), buffer, sizeof buffer); });
    if (n <= 0) return text;
    text.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::optional<VirtualDisplay> VirtualDisplay::Start() {
  int ends[2];
  if (!plat::posix::OpenChildPipe(ends)) return std::nullopt;
  const plat::UniqueFd readEnd(ends[0]);
  plat::UniqueFd writeEnd(ends[1]);
  plat::posix::SpawnActions files;
  files.Dup(writeEnd.Get(), 3);  // dup2 clears close-on-exec
  files.OpenNull(STDOUT_FILENO, O_WRONLY);
  files.OpenNull(STDERR_FILENO, O_WRONLY);
  if (!files.ok()) return std::nullopt;
  std::vector<std::string> args = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"};
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, "Xvfb", files.get(), nullptr, Pointers(args).data(), environ);
  writeEnd.Reset();
  if (started != 0) return std::nullopt;
  // Xvfb writes the display number it chose once it accepts clients.
  const std::string number = ReadAll(readEnd);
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
  if (!plat::posix::OpenChildPipe(ends)) return result;
  const plat::UniqueFd readEnd(ends[0]);
  plat::UniqueFd writeEnd(ends[1]);
  plat::posix::SpawnActions files;
  files.OpenNull(STDIN_FILENO, O_RDONLY);
  files.Dup(writeEnd.Get(), STDOUT_FILENO);
  files.Dup(writeEnd.Get(), STDERR_FILENO);
  if (!files.ok()) return result;
  std::vector<std::string> args = argv;
  std::vector<std::string> env = EnvironmentWith(environment);
  pid_t pid = -1;
  const int started =
      posix_spawnp(&pid, args[0].c_str(), files.get(), nullptr, Pointers(args).data(), Pointers(env).data());
  writeEnd.Reset();
  if (started != 0) return result;
  result.output = ReadAll(readEnd);
  result.exitCode = Wait(pid);
  return result;
}

}  // namespace window_test
