// SetStayOnTop with Qt::WindowStaysOnTopHint. Changing a window flag makes Qt hide the window
// and create it anew; it is shown again at the place and size it had.
#include "stay_on_top.h"

#include <QWidget>

namespace plat {

void SetStayOnTop(QWidget* window, bool onTop) {
  if (window->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const QRect place = window->geometry();
  const bool visible = window->isVisible();
  window->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
  window->setGeometry(place);
  if (visible) window->show();
}

}  // namespace plat
