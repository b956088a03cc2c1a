// Placing the inspector window fully on one monitor.
#pragma once

#include <QPoint>
#include <QRect>

namespace inspector {

// The new top-left corner of `window` on `monitor` (both in screen pixels, the window's size
// kept): a window beyond the monitor's right (bottom) edge is moved to end at that edge, and
// a window whose left (top) edge then lies before the monitor's left (top) edge starts there.
QPoint FullyVisiblePlace(const QRect& window, const QRect& monitor);

}  // namespace inspector
