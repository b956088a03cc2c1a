// FindProgram and ChildProcess on POSIX: stat/access for the search, posix_spawn for the start,
// a pidfd to wait for the end with a time limit, FIONREAD to ask the pipe what it holds.
#include "process.h"
#include "program_folder.h"
#include "spawn_posix.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace plat {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CurrentFolder() {
  char* folder = getcwd(nullptr, 0);
  if (!folder) return {};
  std::string result(folder);
  std::free(folder);
  return result;
}

void CloseDescriptor(int& fd) {
  if (fd >= 0) close(fd);  // not retried on EINTR: on Linux the descriptor is gone either way
  fd = -1;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  const auto slash = name.rfind('/');
  const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
  const std::string withExtension =
      fileName.find('.') == std::string::npos ? name + ".exe" : name;
  if (slash != std::string::npos)
    return IsExecutableFile(withExtension) ? withExtension : std::string();
  for (const std::string& folder : {ProgramFolder(), CurrentFolder()}) {
    if (folder.empty()) continue;
    const std::string candidate = JoinPath(folder, withExtension);
    if (IsExecutableFile(candidate)) return candidate;
  }
  return FindInPath(withExtension);
}

std::string FindInPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  const std::string list = path ? path : "";
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (end > start) {
      const std::string candidate = JoinPath(list.substr(start, end - start), name);
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

std::optional<ChildProcess> ChildProcess::Start(const std::string& path,
                                                const std::vector<std::string>& argv,
                                                ChildStreams streams) {
  ChildProcess child;
  int writeEnd = -1;
  posix::SpawnActions actions;
  if (streams == ChildStreams::OnePipe) {
    int ends[2];
    const bool opened = posix::OpenChildPipe(ends);
    child.readEnd_ = ends[0];
    writeEnd = ends[1];
    if (!opened) {
      CloseDescriptor(writeEnd);
      return std::nullopt;  // child's destructor closes the read end
    }
    actions.Dup(child.readEnd_, STDIN_FILENO);
    actions.Dup(writeEnd, STDOUT_FILENO);
    actions.Dup(writeEnd, STDERR_FILENO);
  } else {
    actions.OpenNull(STDIN_FILENO, O_RDONLY);
    actions.OpenNull(STDOUT_FILENO, O_WRONLY);
    actions.OpenNull(STDERR_FILENO, O_WRONLY);
  }
  actions.CloseTheRest();
  if (!actions.ok()) {
    CloseDescriptor(writeEnd);
    return std::nullopt;
  }

  std::vector<char*> arguments;
  for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
  arguments.push_back(nullptr);

  pid_t pid = -1;
  // glibc's posix_spawn reports a failed exec as its result, so a program that cannot be
  // executed leaves no child behind.
  const int spawned = posix_spawn(&pid, path.c_str(), actions.get(), nullptr, arguments.data(), environ);
  CloseDescriptor(writeEnd);
  if (spawned != 0) return std::nullopt;
  child.pid_ = pid;
  // Through syscall: glibc 2.36's <sys/pidfd.h> lacks the C linkage that C++ needs.
  child.pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (child.pidfd_ < 0) return std::nullopt;  // the destructor kills and reaps the child
  return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      pidfd_(std::exchange(other.pidfd_, -1)),
      readEnd_(std::exchange(other.readEnd_, -1)),
      reaped_(other.reaped_),
      status_(other.status_) {}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);
    Reap();
  }
  CloseDescriptor(pidfd_);
  CloseDescriptor(readEnd_);
}

void ChildProcess::Reap() {
  while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
}

bool ChildProcess::WaitForEnd(int milliseconds) {
  if (reaped_) return true;
  pollfd ended{pidfd_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&ended, 1, milliseconds);
  } while (ready < 0 && errno == EINTR);
  if (ready == 0) return false;
  Reap();
  return true;
}

uint32_t ChildProcess::Wait() {
  if (!reaped_) Reap();
  if (WIFEXITED(status_)) return static_cast<uint32_t>(WEXITSTATUS(status_));
  if (WIFSIGNALED(status_)) return 128u + static_cast<uint32_t>(WTERMSIG(status_));
  return 0;
}

size_t ChildProcess::BytesHeld() const {
  if (readEnd_ < 0) return 0;
  int held = 0;
  int result;
  do {
    result = ioctl(readEnd_, FIONREAD, &held);
  } while (result < 0 && errno == EINTR);
  return result == 0 && held > 0 ? static_cast<size_t>(held) : 0;
}

size_t ChildProcess::Read(char* buffer, size_t size) {
  if (readEnd_ < 0) return 0;
  ssize_t got;
  do {
    got = read(readEnd_, buffer, size);
  } while (got < 0 && errno == EINTR);
  return got > 0 ? static_cast<size_t>(got) : 0;
}

}  // namespace plat
