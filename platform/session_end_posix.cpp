// The session-end signals on a self-pipe: the handler of the first signal only writes a byte,
// which stays in the pipe; a further signal removes the scratch files, gives all three signals
// back the actions they had before and raises itself again.
#include "session_end_posix.h"

#include "scratch_at_end.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace plat {
namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};
constexpr size_t kSignalCount = std::size(kSessionEndSignals);

static_assert(std::atomic<int>::is_always_lock_free, "the count is kept in a signal handler");

int pipeEnds[2] = {-1, -1};
std::atomic<int> signalsCome{0};
struct sigaction previousActions[kSignalCount];
bool caught[kSignalCount] = {};

void GiveBackPreviousActions() {
  for (size_t i = 0; i < kSignalCount; ++i)
    if (caught[i]) sigaction(kSessionEndSignals[i], &previousActions[i], nullptr);
}

void OnSessionEnd(int signal) {
  const int savedErrno = errno;
  if (signalsCome.fetch_add(1) == 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  } else {
    // The close did not end the process in time for the sender: nothing of it stays behind.
    RemoveScratchNow();
    GiveBackPreviousActions();
    // Blocked until this handler returns, then met by the action given back.
    raise(signal);
  }
  errno = savedErrno;
}

bool Ignored(const struct sigaction& action) {
  return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_IGN;
}

}  // namespace

bool CatchSessionEndSignals() {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = OnSessionEnd;
  action.sa_flags = SA_RESTART;
  // While the handler runs the other two wait.
  sigemptyset(&action.sa_mask);
  for (int signal : kSessionEndSignals) sigaddset(&action.sa_mask, signal);
  for (size_t i = 0; i < kSignalCount; ++i) {
    if (sigaction(kSessionEndSignals[i], nullptr, &previousActions[i]) != 0 || Ignored(previousActions[i])) continue;
    caught[i] = sigaction(kSessionEndSignals[i], &action, nullptr) == 0;
  }
  return true;
}

bool SessionEnding() { return signalsCome.load() > 0; }

int SessionEndDescriptor() { return pipeEnds[0]; }

}  // namespace plat
