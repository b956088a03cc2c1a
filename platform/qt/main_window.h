// What the main windows of both programs do alike: their handlers run through one close guard,
// files dropped anywhere on the window reach its drop handler after the drop has completed (the
// controls that take text drops pass every drop on to it), a drop without local files is refused
// everywhere, and a close runs the close handler once no handler runs, and never a handler after
// it.
#pragma once

#include "handler_close_guard.h"
#include "skin_window.h"

#include <functional>
#include <string>
#include <vector>

namespace skin {

class TMainWindow : public TSkinWindow {
 public:
  // With `oneHandlerAtATime`, clicks and drops that come while a handler runs are refused.
  TMainWindow(const FrameSettings& frame, bool oneHandlerAtATime);

  // The close handler: frees what the handlers use.
  virtual void FormClose() = 0;
  // Files dropped on the window, in the order of the drop.
  virtual void WMDropFiles(const std::vector<std::string>& files) = 0;

  // True while a handler runs.
  bool Busy() const { return handlers_.Running(); }
  // True when a close waits for the running handler's end: one asked for meanwhile, or the
  // session's end, whose close the event loop has not yet carried out.
  bool CloseWaiting() const;

 protected:
  // Runs `handler` at the handler boundary unless the guard refuses it; a close asked for
  // meanwhile waits for its end.
  void Handle(const std::function<void()>& handler) { handlers_.Run(this, handler); }
  bool Closed() const { return handlers_.Closed(); }
  // Makes every control made so far that takes drops pass its drops on to the window, so that
  // none takes dragged text or addresses; typing and pasting stay theirs. Called once the
  // controls exist.
  void PassDropsToWindow();

  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool AnswerDrag(QDropEvent* event) const;

  plat::HandlerCloseGuard handlers_;
};

}  // namespace skin
