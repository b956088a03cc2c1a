// A desktop tool that never ends, for the tests of the programs' bounds on outside tools: a
// script under the tool's name in a folder of its own, to go first on PATH. Started, it writes
// its process id and its parent's and then sleeps in its own process (exec), so that a kill of
// the tool ends it.
#pragma once

#include "posix_primitives.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>

class HungTool {
 public:
  explicit HungTool(const std::string& name) : marker_(folder_.Path() + "/started") {
    const std::string script = folder_.Write(
        name, "#!/bin/sh\necho $$ $PPID > '" + marker_ + ".new' && mv '" + marker_ + ".new' '" + marker_ +
                  "'\nexec sleep 300\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }

  // PATH with the tool's folder first, as the program under test is given it.
  std::string PathVariable() const {
    const char* path = std::getenv("PATH");
    return "PATH=" + folder_.Path() + ":" + (path ? path : "");
  }

  struct Started {
    pid_t tool, parent;
  };
  // Waits until the tool has been started, asking every 20 ms for at most `limit`.
  std::optional<Started> AwaitStart(std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
      std::ifstream in(marker_);
      Started started{};
      if (in >> started.tool >> started.parent) return started;
      if (std::chrono::steady_clock::now() >= end) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  // Whether the process `tool` (not a child of the test) ends within `limit`, watched on its
  // process descriptor.
  static bool EndsWithin(pid_t tool, std::chrono::milliseconds limit) {
    const plat::UniqueFd process = ProcessDescriptor(tool);
    if (!process.Valid()) return true;  // already gone
    pollfd ended{process.Get(), POLLIN, 0};
    return plat::RetryAfterSignal([&] { return poll(&ended, 1, static_cast<int>(limit.count())); }) > 0;
  }

 private:
  ScratchFolder folder_;
  std::string marker_;
};
