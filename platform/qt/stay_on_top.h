// Keeping a window above all others, or returning it to the normal order, in place: the same
// native window, not hidden, moved or resized, and the focus kept.
#pragma once

class QWidget;

namespace plat {

void SetStayOnTop(QWidget* window, bool onTop);

}  // namespace plat
