// SetStayOnTop with Qt::WindowStaysOnTopHint on the window's native window: the window system
// changes the window's state in place (on X11 the window manager sets or clears
// _NET_WM_STATE_ABOVE), so the window is neither hidden nor created anew and keeps its place,
// its size and the focus. The widget's own flags follow without being applied again:
// QWidget::setWindowFlag would hide the window and create it anew.
#include "stay_on_top.h"

#include <QWidget>
#include <QWindow>

namespace plat {

void SetStayOnTop(QWidget* window, bool onTop) {
  Qt::WindowFlags flags = window->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  window->overrideWindowFlags(flags);
  // A window not created yet takes the widget's flags when it is.
  if (QWindow* handle = window->windowHandle()) handle->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

}  // namespace plat
