// The session's end on a self-pipe: the signal handler only writes a byte and gives the signals
// back their default action; a notifier on the pipe's read end closes the window on the GUI
// thread.
#include "session_end.h"

#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipeEnds[2] = {-1, -1};

void SetDisposition(void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  // While the handler runs the other two wait, and then meet the default action it restored.
  sigemptyset(&action.sa_mask);
  for (int signal : kSessionEndSignals) sigaddset(&action.sa_mask, signal);
  for (int signal : kSessionEndSignals) sigaction(signal, &action, nullptr);
}

void OnSessionEnd(int) {
  const int savedErrno = errno;
  SetDisposition(SIG_DFL);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CatchSessionEnd() {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  SetDisposition(OnSessionEnd);
}

void CloseAtSessionEnd(QWidget* window) {
  if (pipeEnds[0] < 0) return;
  // The notifier is made only now, so that no message loop of the window's creation (a message
  // box shown by its start-up) closes a window that is not yet shown.
  auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, window);
  QObject::connect(notifier, &QSocketNotifier::activated, window, [notifier, window] {
    notifier->setEnabled(false);
    window->close();
  });
}

}  // namespace plat
