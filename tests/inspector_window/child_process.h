// Child processes for the tests that run the real program: a virtual X display of their own
// (Xvfb), and running a program with extra environment and its output captured.
#pragma once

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

struct ChildResult {
  int exitCode = -1;  // -1 when the program did not exit normally
  std::string output;  // standard output and standard error
};

// Runs argv[0] (found on PATH when it has no "/") with `environment` ("NAME=value" entries)
// added to this process's environment, and waits for it.
ChildResult RunChild(const std::vector<std::string>& argv, const std::vector<std::string>& environment);

}  // namespace window_test
