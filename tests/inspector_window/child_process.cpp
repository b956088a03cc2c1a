// VirtualDisplay and WaylandCompositor, started as the tests start every program.
#include "child_process.h"

#include "posix_primitives.h"
#include "spawn_posix.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace window_test {
namespace {

// Ends a server as its user would, so that it removes its sockets and lock files; one that does
// not end within a while is killed.
void Stop(RunningProgram* server) {
  if (!server || !server->Started()) return;
  server->Signal(SIGTERM);
  server->WaitFor(std::chrono::seconds(10));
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
  auto server = std::make_unique<RunningProgram>(RunRequest{
      .argv = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
      .descriptor3 = writeEnd.Get()});
  writeEnd.Reset();
  if (!server->Started()) return std::nullopt;
  // Xvfb writes the display number it chose once it accepts clients.
  const std::string number = ReadAll(readEnd);
  if (number.empty() || number.back() != '\n') return std::nullopt;
  return VirtualDisplay(std::move(server), std::string(":").append(number, 0, number.size() - 1));
}

VirtualDisplay::VirtualDisplay(VirtualDisplay&&) noexcept = default;

VirtualDisplay::~VirtualDisplay() { Stop(server_.get()); }

std::optional<WaylandCompositor> WaylandCompositor::Start() {
  // A runtime folder must belong to its user alone; mkdtemp makes it so (mode 0700).
  auto runtime = std::make_unique<ScratchFolder>();
  // The kiosk shell starts no helper clients of its own; no weston.ini of the machine applies.
  auto compositor = std::make_unique<RunningProgram>(
      std::vector<std::string>{"weston", "--backend=headless-backend.so", "--shell=kiosk-shell.so",
                               std::string("--socket=") + kWaylandSocket, "--no-config", "--idle-time=0"},
      std::vector<std::string>{"XDG_RUNTIME_DIR=" + runtime->Path(), "WAYLAND_DISPLAY", "DISPLAY"});
  if (!compositor->Started()) return std::nullopt;
  // weston says nothing when it is ready: its socket is tried until it accepts, or weston ends.
  const std::string socket = runtime->Path() + "/" + kWaylandSocket;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Accepts(socket)) {
    if (compositor->WaitFor(std::chrono::milliseconds(10)) || std::chrono::steady_clock::now() >= end)
      return std::nullopt;
  }
  return WaylandCompositor(std::move(compositor), std::move(runtime));
}

WaylandCompositor::WaylandCompositor(WaylandCompositor&&) noexcept = default;

WaylandCompositor::~WaylandCompositor() { Stop(compositor_.get()); }

std::vector<std::string> WaylandCompositor::Environment() const {
  return {std::string("WAYLAND_DISPLAY=") + kWaylandSocket, "XDG_RUNTIME_DIR=" + runtime_->Path()};
}

}  // namespace window_test
