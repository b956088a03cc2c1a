// FullyVisiblePlace.
#include "window_placement.h"

namespace inspector {

namespace {

// One axis: the window's start and length on the monitor's start and length.
int FitAxis(int start, int length, int monitorStart, int monitorLength) {
  if (start + length > monitorStart + monitorLength) start = monitorStart + monitorLength - length;
  if (start < monitorStart) start = monitorStart;
  return start;
}

}  // namespace

QPoint FullyVisiblePlace(const QRect& window, const QRect& monitor) {
  return {FitAxis(window.left(), window.width(), monitor.left(), monitor.width()),
          FitAxis(window.top(), window.height(), monitor.top(), monitor.height())};
}

}  // namespace inspector
