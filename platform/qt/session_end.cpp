// The session's end for the window: a notifier on the session-end descriptor dismisses the boxes
// and dialogs and closes the window on the GUI thread.
#include "session_end.h"

#include "message_loop.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

namespace plat {
namespace {

QPointer<QWidget> mainWindow;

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
  if (!CatchSessionEndSignals()) return;
  auto* notifier = new QSocketNotifier(SessionEndDescriptor(), QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
    notifier->setEnabled(false);
    DismissDialogs();
    // Before RunMainWindow the window is still being made; it closes there.
    if (mainWindow) mainWindow->close();
  });
}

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
