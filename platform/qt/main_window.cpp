// TMainWindow.
#include "main_window.h"

#include "file_drops.h"
#include "session_end.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace skin {

TMainWindow::TMainWindow(const FrameSettings& frame, bool oneHandlerAtATime)
    : TSkinWindow(frame), handlers_(oneHandlerAtATime) {}

bool TMainWindow::CloseWaiting() const { return handlers_.ClosePending() || (Busy() && plat::SessionEnding()); }

void TMainWindow::PassFileDropsToWindow() {
  for (QWidget* control : findChildren<QWidget*>())
    if (control->acceptDrops()) control->installEventFilter(this);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // A running handler still needs what FormClose frees.
  handlers_.Close(event, [this] { FormClose(); });
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (handlers_.Open() && !plat::DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TMainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (handlers_.Open() && !plat::DroppedFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event) {
  std::vector<std::string> files = plat::DroppedFiles(event->mimeData());
  if (!handlers_.Open() || files.empty()) return;
  event->acceptProposedAction();
  // Handled after the drop has completed, as the shell's drop message is, so that the program
  // the files came from does not wait for the handler.
  QTimer::singleShot(0, this, [this, files = std::move(files)] { Handle([&] { WMDropFiles(files); }); });
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return TSkinWindow::eventFilter(watched, event);
  // The three are drop events (an enter is a move, a move a drop).
  auto* drop = static_cast<QDropEvent*>(event);
  if (plat::DroppedFiles(drop->mimeData()).empty()) return false;
  if (type == QEvent::DragEnter)
    dragEnterEvent(static_cast<QDragEnterEvent*>(drop));
  else if (type == QEvent::DragMove)
    dragMoveEvent(static_cast<QDragMoveEvent*>(drop));
  else
    dropEvent(drop);
  // Taken or refused by the window: the control never sees the files as text.
  return true;
}

}  // namespace skin
