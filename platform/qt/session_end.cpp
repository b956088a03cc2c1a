// CloseMainWindowAtSessionEnd on a self-pipe: the signal handler only writes a byte and gives the
// signals back their default action; a notifier on the pipe's read end closes the window on the
// GUI thread.
#include "session_end.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace {

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

int wakeWrite = -1;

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
  [[maybe_unused]] const ssize_t written = write(wakeWrite, &byte, 1);
  errno = savedErrno;
}

}  // namespace

void CloseMainWindowAtSessionEnd(std::function<QWidget*()> mainWindow) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
  wakeWrite = ends[1];
  auto* notifier = new QSocketNotifier(ends[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, mainWindow = std::move(mainWindow)] {
    char byte;
    while (read(static_cast<int>(notifier->socket()), &byte, 1) > 0) {
    }
    notifier->setEnabled(false);
    if (QWidget* window = mainWindow()) window->close();
  });
  SetDisposition(OnSessionEnd);
}

}  // namespace plat
