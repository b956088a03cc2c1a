// Running an outside desktop tool (xclip, update-desktop-database) as one bounded task: started
// from an argument vector, never through a shell; its output captured, up to a bound, or
// discarded; waited for until it ends, its deadline passes or the session's end begins, and in
// the two last cases killed and reaped. Once the session's end has begun, only a tool that
// outlives the program (the clipboard's hand-over) still starts.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace plat {

// The most bytes of output that a run keeps; what the tool prints beyond is read and dropped.
inline constexpr size_t kToolOutputLimit = 64 * 1024;

struct ToolRequest {
  // Element 0 is the tool's name, looked for in the folders of PATH.
  std::vector<std::string> argv;
  // How long the tool may run, from its start.
  std::chrono::milliseconds deadline;
  // Given to the tool as its standard input, which then ends; without it, the null device.
  std::string input{};
  // Standard output and standard error kept, on one stream; otherwise the null device.
  bool captureOutput = false;
  // The tool goes on serving once this program has ended (the clipboard's hand-over): it leads a
  // session of its own from the root folder with no descriptor of this program, and the wait is
  // for its foreground process. Such a tool starts also when the session's end has begun, since
  // what it keeps is what the end must leave behind; its wait is then bounded by its deadline, and
  // a further signal ends this process (session_end_posix.h).
  bool outlivesProgram = false;
};

enum class ToolEnd {
  Exited,        // it ended by itself, with `exitCode`
  TimedOut,      // still running at its deadline: killed
  SessionEnded,  // the session's end began before it ended (killed) or before it started (not started)
  Missing,       // no such tool on PATH
  NotStarted,    // found, but it could not be started
};

struct ToolRun {
  ToolEnd end = ToolEnd::NotStarted;
  int exitCode = -1;   // with ToolEnd::Exited: the exit code, 128 plus the number of a signal that ended it
  std::string output;  // with captureOutput: what the tool printed, at most kToolOutputLimit bytes
};

ToolRun RunDesktopTool(const ToolRequest& request);

}  // namespace plat
