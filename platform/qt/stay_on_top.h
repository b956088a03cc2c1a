// Keeping a window above all others, or returning it to the normal order, without moving or
// resizing it.
#pragma once

class QWidget;

namespace plat {

void SetStayOnTop(QWidget* window, bool onTop);

}  // namespace plat
