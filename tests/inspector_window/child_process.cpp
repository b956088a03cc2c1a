// VirtualDisplay, WaylandCompositor and RunChild on posix_spawn.
#include "child_process.h"

#include "child_environment.h"
#include "posix_primitives.h"
#include "spawn_posix.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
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

constexpr char kWaylandSocket[] = "wayland-test";

// Whether a client can connect to the Unix socket at `path` now.
bool Accepts(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const plat::UniqueFd client(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return client.Valid() && connect(client.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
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
  return VirtualDisplay(pid, std::string(":").append(number, 0, number.size() - 1));
}

VirtualDisplay::VirtualDisplay(VirtualDisplay&& other) noexcept : pid_(other.pid_), name_(std::move(other.name_)) {
  other.pid_ = -1;
}

VirtualDisplay::~VirtualDisplay() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Wait(pid_);
}

std::optional<WaylandCompositor> WaylandCompositor::Start() {
  // A runtime folder must belong to its user alone; mkdtemp makes it so (mode 0700).
  auto runtime = std::make_unique<ScratchFolder>();
  plat::posix::SpawnActions files;
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) files.OpenNull(fd, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  if (!files.ok()) return std::nullopt;
  // The kiosk shell starts no helper clients of its own; no weston.ini of the machine applies.
  std::vector<std::string> args = {"weston", "--backend=headless-backend.so", "--shell=kiosk-shell.so",
                                   std::string("--socket=") + kWaylandSocket, "--no-config", "--idle-time=0"};
  std::vector<std::string> env = EnvironmentWith({"XDG_RUNTIME_DIR=" + runtime->Path(), "WAYLAND_DISPLAY", "DISPLAY"});
  pid_t pid = -1;
  const int started = posix_spawnp(&pid, "weston", files.get(), nullptr, Pointers(args).data(), Pointers(env).data());
  if (started != 0) return std::nullopt;
  // weston says nothing when it is ready: its socket is tried until it accepts, or weston ends.
  const std::string socket = runtime->Path() + "/" + kWaylandSocket;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Accepts(socket)) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
    if (std::chrono::steady_clock::now() >= end) {
      kill(pid, SIGTERM);
      Wait(pid);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WaylandCompositor(pid, std::move(runtime));
}

WaylandCompositor::WaylandCompositor(WaylandCompositor&& other) noexcept
    : pid_(other.pid_), runtime_(std::move(other.runtime_)) {
  other.pid_ = -1;
}

WaylandCompositor::~WaylandCompositor() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  Wait(pid_);
}

std::vector<std::string> WaylandCompositor::Environment() const {
  return {std::string("WAYLAND_DISPLAY=") + kWaylandSocket, "XDG_RUNTIME_DIR=" + runtime_->Path()};
}

std::string CopyOfTheBundle(const ScratchFolder& folder) {
  for (const char* file : {"pravina", "7z.dll", "aapt.exe", "openssl.exe"})
    folder.Copy(std::string(BUNDLE_DIR) + "/" + file, file);
  return folder.Path();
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
