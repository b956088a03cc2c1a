// The session's end on a self-pipe: the signal handler only writes a byte; a notifier on the
// pipe's read end dismisses the boxes and dialogs and closes the window on the GUI thread. A
// further signal removes the scratch files, gives all three signals back the actions they had
// before and raises itself again.
#include "session_end.h"

#include "message_loop.h"
#include "scratch_at_end.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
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
QPointer<QWidget> mainWindow;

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

// Every box and dialog that is open, as by its close button: a box gives its cancel or its only
// answer, a file dialog gives no file. That is also every modal one that waits for its answer
// without being visible as a widget, as a dialog that a platform theme shows for Qt can: its
// rejection gives the answer, and its hiding, which a close leaves out for a widget not shown,
// ends its wait.
void DismissDialogs() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QDialog*>(window);
    if (!dialog || !(dialog->isVisible() || dialog->isModal())) continue;
    dialog->reject();
    dialog->hide();
  }
}

}  // namespace

void CatchSessionEnd() {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
    notifier->setEnabled(false);
    DismissDialogs();
    // Before RunMainWindow the window is still being made; it closes there.
    if (mainWindow) mainWindow->close();
  });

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
}

bool SessionEnding() { return signalsCome.load() > 0; }

void RunMainWindow(QWidget& window) {
  if (SessionEnding()) {
    window.close();
    return;
  }
  mainWindow = &window;
  window.show();
  RunMessageLoop();
  mainWindow = nullptr;
}

}  // namespace plat
