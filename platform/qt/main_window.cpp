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

void TMainWindow::PassDropsToWindow() {
  for (QWidget* control : findChildren<QWidget*>())
    if (control->acceptDrops()) control->installEventFilter(this);
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  // A running handler still needs what FormClose frees.
  handlers_.Close(event, [this] { FormClose(); });
}

// Takes a drag of local files while a handler may start and refuses any other, so that its source
// sees it refused; gives whether it took it.
bool TMainWindow::AnswerDrag(QDropEvent* event) const {
  const bool takes = handlers_.Open() && !plat::DroppedFiles(event->mimeData()).empty();
  if (takes)
    event->acceptProposedAction();
  else
    event->ignore();
  return takes;
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) { AnswerDrag(event); }

void TMainWindow::dragMoveEvent(QDragMoveEvent* event) { AnswerDrag(event); }

void TMainWindow::dropEvent(QDropEvent* event) {
  if (!AnswerDrag(event)) return;
  std::vector<std::string> files = plat::DroppedFiles(event->mimeData());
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
  if (type == QEvent::Drop)
    dropEvent(drop);
  else
    AnswerDrag(drop);
  // Taken or refused by the window: the control never sees the drop, so neither the files'
  // addresses nor any dragged text go into it.
  return true;
}

}  // namespace skin
