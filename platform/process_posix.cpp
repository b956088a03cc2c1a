// FindProgram and ChildProcess on POSIX: stat/access for the search, the platform's one child
// start (spawn_posix.h) with a pidfd to wait for the end with a time limit, FIONREAD to ask the
// pipe what it holds.
#include "process.h"
#include "platform_error.h"
#include "program_folder.h"
#include "spawn_posix.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plat {
namespace {

// True only for a regular file that this process may execute: a folder with execute permission
// fails S_ISREG, and stat follows symbolic links to their target.
bool IsExecutableFile(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// Adds a separator only when the folder lacks one: "/usr/bin/" and "x" give "/usr/bin/x", as
// "/usr/bin" and "x" do.
std::string JoinPath(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string CurrentFolder() {
  // getcwd with a null buffer and size 0 allocates the string, which must go back through free; a
  // failure gives an empty folder, which FindProgram skips.
  char* folder = getcwd(nullptr, 0);
  if (!folder) return {};
  std::string result(folder);
  std::free(folder);
  return result;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  const auto slash = name.rfind('/');
  const std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
  // The extension is tested on the file part alone: "tool" becomes "tool.exe", "dir.x/tool"
  // becomes "dir.x/tool.exe", and "a.sh" stays as it is.
  const std::string withExtension =
      fileName.find('.') == std::string::npos ? name + ".exe" : name;
  // A name with a slash is tested as given and never searched for.
  if (slash != std::string::npos)
    return IsExecutableFile(withExtension) ? withExtension : std::string();
  // The search order is the program folder, then the current folder, then PATH. ProgramFolder can
  // throw when the executable's path cannot be read.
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
  // Empty entries are skipped because end > start fails, so "a::b" or a trailing ":" searches no
  // folder for them. With "a:b", the first end is 1 and start becomes 2; the next end is the size,
  // 3; start becomes 4, and the loop ends.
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
                                                ChildStreams streams, std::string* failure) {
  const auto fail = [&](std::string_view operation, int error) {
    if (failure) *failure = PlatformErrorText(operation, path, error);
    return std::nullopt;
  };
  ChildProcess child;
  UniqueFd writeEnd;
  posix::SpawnActions actions;
  if (streams == ChildStreams::OnePipe) {
    int ends[2];
    const bool opened = posix::OpenChildPipe(ends);
    // Both ends are owned before the check, so whatever OpenChildPipe left in them is closed along
    // with child.
    child.readEnd_.Reset(ends[0]);
    writeEnd.Reset(ends[1]);
    if (!opened) return fail("Cannot open the output pipe for", errno);
    // The pipe's read end becomes the child's standard input, and its write end becomes both
    // standard output and standard error, so both outputs arrive interleaved in readEnd_.
    actions.Dup(child.readEnd_.Get(), STDIN_FILENO);
    actions.Dup(writeEnd.Get(), STDOUT_FILENO);
    actions.Dup(writeEnd.Get(), STDERR_FILENO);
  } else {
    actions.OpenNull(STDIN_FILENO, O_RDONLY);
    actions.OpenNull(STDOUT_FILENO, O_WRONLY);
    actions.OpenNull(STDERR_FILENO, O_WRONLY);
  }
  actions.CloseTheRest();
  if (!actions.ok()) return fail("Cannot set up the standard streams for", actions.error());

  const int error = child.process_.Start(path, argv, actions, nullptr);
  // The parent's write end is dropped right after the start, whether the start succeeded or not.
  // This leaves the child's copies as the only writers, so a read sees end of file once they are
  // closed.
  writeEnd.Reset();
  if (error != 0) return fail("Cannot start", error);
  return child;
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : readEnd_(std::move(other.readEnd_)), process_(std::move(other.process_)) {}

ChildProcess::~ChildProcess() = default;

bool ChildProcess::WaitForEnd(int milliseconds) {
  if (process_.Descriptor() >= 0) {
    pollfd ended{process_.Descriptor(), POLLIN, 0};
    // A result of 0 means the time ran out: the child is neither reaped nor counted as ended.
    // Without a descriptor, no time limit applies and Reap is called at once.
    if (RetryAfterSignal([&] { return poll(&ended, 1, milliseconds); }) == 0) return false;
  }
  process_.Reap();
  return true;
}

uint32_t ChildProcess::Wait() { return static_cast<uint32_t>(posix::ExitCodeOf(process_.Reap())); }

size_t ChildProcess::BytesHeld() const {
  if (!readEnd_.Valid()) return 0;
  int held = 0;
  const int result = RetryAfterSignal([&] { return ioctl(readEnd_.Get(), FIONREAD, &held); });
  // A failed ioctl, a non-positive count and a missing pipe all give 0.
  return result == 0 && held > 0 ? static_cast<size_t>(held) : 0;
}

size_t ChildProcess::Read(char* buffer, size_t size) {
  if (!readEnd_.Valid()) return 0;
  const ssize_t got = RetryAfterSignal([&] { return read(readEnd_.Get(), buffer, size); });
  // 0 stands alike for end of file, a failed read and a missing pipe.
  return got > 0 ? static_cast<size_t>(got) : 0;
}

}  // namespace plat
