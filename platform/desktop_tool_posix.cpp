// RunDesktopTool on POSIX: the platform's one child start (spawn_posix.h), then one poll on the
// tool's process descriptor, its input and output and the session-end descriptor until the tool
// ends, its deadline passes or the session's end begins.
#include "desktop_tool.h"

#include "posix_primitives.h"
#include "process.h"
#include "session_end_posix.h"
#include "spawn_posix.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iterator>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plat {
namespace {

// Sends the next piece of `input` to the tool without waiting; once all of it is sent, or the
// tool can take no more, its standard input ends.
void SendSome(UniqueFd& end, const std::string& input, size_t& sent) {
  const ssize_t n = send(end.Get(), input.data() + sent, input.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (n > 0) sent += static_cast<size_t>(n);
  if ((n < 0 && errno != EAGAIN && errno != EINTR) || sent == input.size()) end.Reset();
}

// Reads what the output pipe holds now, without waiting, keeping up to kToolOutputLimit bytes;
// at the pipe's end the descriptor is closed. Gives whether anything was read.
bool ReadSome(UniqueFd& end, std::string& output) {
  char buffer[16384];
  const ssize_t got = RetryAfterSignal([&] { return read(end.Get(), buffer, sizeof buffer); });
  if (got > 0) {
    output.append(buffer, std::min(static_cast<size_t>(got), kToolOutputLimit - output.size()));
    return true;
  }
  if (got == 0 || errno != EAGAIN) end.Reset();
  return false;
}

}  // namespace

ToolRun RunDesktopTool(const ToolRequest& request) {
  ToolRun run;
  const bool endingBefore = SessionEnding();
  if (endingBefore && !request.outlivesProgram) {
    run.end = ToolEnd::SessionEnded;
    return run;
  }
  const std::string path = FindInPath(request.argv.front());
  if (path.empty()) {
    run.end = ToolEnd::Missing;
    return run;
  }

  posix::SpawnActions actions;
  posix::SpawnAttributes attributes;
  UniqueFd input, theirInput, output, theirOutput;
  int ends[2];
  if (request.input.empty()) {
    actions.OpenNull(STDIN_FILENO, O_RDONLY);
  } else {
    const bool opened = posix::OpenChildSocketPair(ends);
    input.Reset(ends[0]);
    theirInput.Reset(ends[1]);
    if (!opened) return run;
    actions.Dup(theirInput.Get(), STDIN_FILENO);
  }
  if (request.captureOutput) {
    const bool opened = posix::OpenChildPipe(ends);
    output.Reset(ends[0]);
    theirOutput.Reset(ends[1]);
    if (!opened || fcntl(output.Get(), F_SETFL, O_NONBLOCK) != 0) return run;
    actions.Dup(theirOutput.Get(), STDOUT_FILENO);
    actions.Dup(theirOutput.Get(), STDERR_FILENO);
  } else {
    actions.OpenNull(STDOUT_FILENO, O_WRONLY);
    actions.OpenNull(STDERR_FILENO, O_WRONLY);
  }
  actions.CloseTheRest();
  if (request.outlivesProgram) {
    actions.ChangeFolder("/");
    attributes.NewSession();
  }
  if (!actions.ok() || !attributes.ok()) return run;

  posix::SpawnedChild tool;
  const auto deadline = std::chrono::steady_clock::now() + request.deadline;
  const int started = tool.Start(path, request.argv, actions, &attributes);
  theirInput.Reset();
  theirOutput.Reset();
  if (started != 0) return run;

  // A session's end that had begun before does not cut the wait of a tool that outlives the
  // program (the descriptor stays readable); a further signal ends the process instead.
  const int sessionEnd = endingBefore ? -1 : SessionEndDescriptor();
  size_t sent = 0;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      tool.Kill();
      run.end = ToolEnd::TimedOut;
      return run;
    }
    // A negative descriptor is left out of the poll.
    pollfd ready[] = {{tool.Descriptor(), POLLIN, 0},
                      {input.Get(), POLLOUT, 0},
                      {output.Get(), POLLIN, 0},
                      {sessionEnd, POLLIN, 0}};
    const int count = poll(ready, std::size(ready), static_cast<int>(left.count()));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return run;  // the tool is killed and reaped as `tool` goes
    if (ready[1].revents) SendSome(input, request.input, sent);
    if (ready[2].revents) ReadSome(output, run.output);
    if (ready[0].revents) {
      run.exitCode = posix::ExitCodeOf(tool.Reap());
      // What it printed before its end; a process it left behind may hold the pipe open, so
      // only what is there now.
      while (output.Valid() && ReadSome(output, run.output)) {
      }
      run.end = ToolEnd::Exited;
      return run;
    }
    if (ready[3].revents) {
      tool.Kill();
      run.end = ToolEnd::SessionEnded;
      return run;
    }
  }
}

}  // namespace plat
