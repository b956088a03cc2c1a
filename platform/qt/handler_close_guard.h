// A main window's handlers and its close, kept apart: a handler can wait in a message box while
// the close button is clicked or the session ends, and the close handler would free what the
// running handler still uses. The close then waits and is carried out when no handler runs; once
// the window is closed, no handler runs any more.
#pragma once

#include "handler_boundary.h"

#include <QCloseEvent>
#include <QMetaObject>
#include <QWidget>

#include <exception>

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
    {
      const RunningHandler running(*this, window);
      RunHandler(handler);
    }
    if (TakePendingClose()) window->close();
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
  // Counts a handler as running for as long as it runs, also when it ends by an error that the
  // handler boundary lets through (one that is no std::exception). Such an error goes on to the
  // caller, and a close asked for meanwhile follows from the event loop.
  class RunningHandler {
   public:
    RunningHandler(HandlerCloseGuard& guard, QWidget* window)
        : guard_(guard), window_(window), errorsBefore_(std::uncaught_exceptions()) {
      ++guard_.running_;
    }
    ~RunningHandler() {
      --guard_.running_;
      if (std::uncaught_exceptions() > errorsBefore_ && guard_.TakePendingClose())
        QMetaObject::invokeMethod(window_, [window = window_] { window->close(); }, Qt::QueuedConnection);
    }
    RunningHandler(const RunningHandler&) = delete;
    RunningHandler& operator=(const RunningHandler&) = delete;

   private:
    HandlerCloseGuard& guard_;
    QWidget* const window_;
    const int errorsBefore_;
  };

  // Whether a close waits and no handler runs any more; the close is then no longer pending.
  bool TakePendingClose() {
    if (Running() || !closePending_) return false;
    closePending_ = false;
    return true;
  }

  const bool oneAtATime_;
  int running_ = 0;
  bool closePending_ = false;
  bool closed_ = false;
};

}  // namespace plat
