// The display servers of the tests that run the real program: a virtual X display of their own
// (Xvfb) and a headless Wayland compositor (weston).
#pragma once

#include "scratch_folder.h"
#include "test_program.h"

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
  VirtualDisplay(std::unique_ptr<RunningProgram> server, std::string name)
      : server_(std::move(server)), name_(std::move(name)) {}
  std::unique_ptr<RunningProgram> server_;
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
  WaylandCompositor(std::unique_ptr<RunningProgram> compositor, std::unique_ptr<ScratchFolder> runtime)
      : compositor_(std::move(compositor)), runtime_(std::move(runtime)) {}
  std::unique_ptr<RunningProgram> compositor_;
  std::unique_ptr<ScratchFolder> runtime_;
};

}  // namespace window_test
