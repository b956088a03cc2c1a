// A main window's close while one of its handlers runs: a handler can wait in a message box
// while the close button is clicked or the session ends, and the close handler would free what
// the running handler still uses. The close then waits and is carried out when no handler runs.
#pragma once

#include "handler_boundary.h"

#include <QCloseEvent>
#include <QWidget>

namespace plat {

class HandlerCloseGuard {
 public:
  bool Running() const { return running_ > 0; }

  // Runs `handler` at the handler boundary; a close of `window` asked for meanwhile follows it.
  template <class Handler>
  void Run(QWidget* window, Handler&& handler) {
    ++running_;
    RunHandler(handler);
    if (--running_ == 0 && closePending_) {
      closePending_ = false;
      window->close();
    }
  }

  // For the window's close event: true when a handler runs, the event then ignored and the close
  // kept for the handler's end.
  bool Defer(QCloseEvent* event) {
    if (!Running()) return false;
    closePending_ = true;
    event->ignore();
    return true;
  }

 private:
  int running_ = 0;
  bool closePending_ = false;
};

}  // namespace plat
