// Child processes for the console tool runner: the program search that finds a tool by its bare
// name, and a started child that owns its process and its output pipe.
#pragma once

#include "posix_primitives.h"
#include "spawn_posix.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plat {

// Finds the program `name` as the Windows program search does: a name without extension gets
// ".exe" appended; a name holding a "/" is taken as it is, any other is looked for in the
// program folder, then the current folder, then each folder of PATH. Only a regular file that
// may be executed counts. Returns its path, or the empty text when there is none.
std::string FindProgram(const std::string& name);

// Finds the program `name` (no "/" in it) in the folders of PATH, as a POSIX shell does: the
// first regular file there that may be executed. Returns its path, or the empty text.
std::string FindInPath(const std::string& name);

// Where a child's standard streams go.
enum class ChildStreams {
  // Standard output and standard error on one pipe that the parent reads; the child's standard
  // input is that same pipe's read end.
  OnePipe,
  // All three on the null device: the child's console of its own is not seen by anyone.
  NullDevice,
};

// One started child process, started from an argument vector (never through a shell). It owns
// the process and, for ChildStreams::OnePipe, the pipe's read end (the write end is the
// child's alone, so the parent never holds it). Destroying a child that
// has not been seen ending kills it; either way it is reaped, so no zombie stays behind.
class ChildProcess {
 public:
  // Starts the program at `path` with `argv` (element 0 is the name the child sees as its
  // own). Returns nothing when the pipe or the process cannot be created, or the program
  // cannot be executed; `failure`, where given, then receives why, as the platform's error
  // text (such as 'Cannot start "<path>": <reason>'). No descriptor of the caller other than the three
  // standard streams reaches the child.
  static std::optional<ChildProcess> Start(const std::string& path,
                                           const std::vector<std::string>& argv,
                                           ChildStreams streams, std::string* failure = nullptr);

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Waits at most `milliseconds` for the child to end; returns at once when it ends. Returns
  // false only when the time ran out (a failed wait counts as an end).
  bool WaitForEnd(int milliseconds);
  // Waits without a time limit and returns the exit code (128 plus the signal number for a
  // child ended by a signal).
  uint32_t Wait();

  // The number of bytes the output pipe holds now (0 without a pipe or when it cannot be told).
  size_t BytesHeld() const;
  // Reads at most `size` bytes from the output pipe; returns how many were read (0 when the
  // read fails). Call it only for as many bytes as BytesHeld() reported, so it never blocks.
  size_t Read(char* buffer, size_t size);

 private:
  ChildProcess() = default;

  UniqueFd readEnd_;  // the pipe's read end (also the child's standard input)
  posix::SpawnedChild process_;  // killed, if still running, before the pipe is closed
};

}  // namespace plat
