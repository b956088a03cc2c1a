// InspectorFrame.
#include "inspector_frame.h"

namespace inspector {

skin::FrameSettings InspectorFrame() {
  // Starts from the defaults of skin::FrameSettings. Only the fields set below differ from those
  // defaults.
  skin::FrameSettings frame;
  frame.clientSize = QSize(356, 439);
  frame.titleBarHeight = 32;
  // The title bar is green, RGB 66, 183, 106, and the body beneath it is white.
  frame.titleBarColour = QColor(66, 183, 106);
  frame.bodyColour = Qt::white;
  frame.title = QStringLiteral("Pravina 3.3 正式版");
  frame.titlePlace = QPoint(18, 8);
  frame.titlePixelSize = 13;
  frame.titleTextColour = Qt::white;
  frame.buttons = {{skin::TitleButtonKind::Minimize, 55, 3}, {skin::TitleButtonKind::Close, 30, 3}};
  return frame;
}

}  // namespace inspector
