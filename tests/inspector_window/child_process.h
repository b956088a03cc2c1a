// Child processes for the tests that run the real program: a virtual X display of their own
// (Xvfb), a headless Wayland compositor (weston), and running a program with extra environment
// and its output captured.
#pragma once

#include "scratch_folder.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace window_test {

class VirtualDisplay {
 public:
  // Starts Xvfb on a free display; nothing when Xvfb is not installed or does not start.
  static std::optional<VirtualDisplay> Start();
  VirtualDisplay(VirtualDisplay&& other) noexcept;
  VirtualDisplay& operator=(VirtualDisplay&&) = delete;
  ~VirtualDisplay();
  // ":<number>", as DISPLAY takes it.
  const std::string& Name() const { return name_; }

 private:
  VirtualDisplay(int pid, std::string name) : pid_(pid), name_(std::move(name)) {}
  int pid_;
  std::string name_;
};

class WaylandCompositor {
 public:
  // Starts weston's headless back end (no seat, no GPU, also as root) on a socket of its own in a
  // private runtime folder; nothing when weston is not installed or does not accept clients
  // within ten seconds.
  static std::optional<WaylandCompositor> Start();
  WaylandCompositor(WaylandCompositor&& other) noexcept;
  WaylandCompositor& operator=(WaylandCompositor&&) = delete;
  ~WaylandCompositor();
  // WAYLAND_DISPLAY and XDG_RUNTIME_DIR, as a client of this compositor needs them.
  std::vector<std::string> Environment() const;

 private:
  WaylandCompositor(int pid, std::unique_ptr<ScratchFolder> runtime) : pid_(pid), runtime_(std::move(runtime)) {}
  int pid_;
  std::unique_ptr<ScratchFolder> runtime_;
};

// Copies the real program and its companions into `folder`, a program folder of the test's own
// (the fingerprint writes its scratch files there); gives the folder's path.
std::string CopyOfTheBundle(const ScratchFolder& folder);

struct ChildResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string output;  // standard output and standard error
};

// Runs argv[0] (found on PATH when it has no "/") with `environment` ("NAME=value" entries)
// added to this process's environment, and waits for it.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

}  // namespace window_test
