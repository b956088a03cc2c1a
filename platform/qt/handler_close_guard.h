// A main window's handlers and its close, kept apart: a handler can wait in a message box while
// the close button is clicked or the session ends, and the close handler would free what the
// running handler still uses. The close then waits and is carried out when no handler runs; once
// the window is closed, no handler runs any more.
#pragma once

#include "handler_boundary.h"

#include <QCloseEvent>
#include <QWidget>

namespace plat {

class HandlerCloseGuard {
 public:
  // With `oneAtATime`, a handler that comes while another runs (a box or dialog of the running
  // one can let input through) is refused; otherwise it runs inside the other.
  explicit HandlerCloseGuard(bool oneAtATime) : oneAtATime_(oneAtATime) {}

  bool Running() const { return running_ > 0; }
  bool Closed() const { return closed_; }
  // A close has been asked for and waits for the running handler's end.
  bool ClosePending() const { return closePending_; }
  // Whether a handler may start now.
  bool Open() const { return !closed_ && !(oneAtATime_ && Running()); }

  // Runs `handler` at the handler boundary when it may start; a close of `window` asked for
  // meanwhile follows it.
  template <class Handler>
  void Run(QWidget* window, Handler&& handler) {
    if (!Open()) return;
    ++running_;
    RunHandler(handler);
    if (--running_ == 0 && closePending_) {
      closePending_ = false;
      window->close();
    }
  }

  // For the window's close event. While a handler runs the event is ignored and the close kept
  // for the handler's end; otherwise the window is closed for good, `closeHandler` runs at the
  // handler boundary (once, whatever number of close events follow) and the event is accepted.
  template <class Handler>
  void Close(QCloseEvent* event, Handler&& closeHandler) {
    if (Running()) {
      closePending_ = true;
      event->ignore();
      return;
    }
    if (!closed_) {
      closed_ = true;
      RunHandler(closeHandler);
    }
    event->accept();
  }

 private:
  const bool oneAtATime_;
  int running_ = 0;
  bool closePending_ = false;
  bool closed_ = false;
};

}  // namespace plat
