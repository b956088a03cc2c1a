// TSkinButton.
#include "skin_button.h"
#include "button_keys.h"

#include <QPainter>

namespace skin {
namespace {

// One state's picture: lighter at the top, the state's colour at the bottom, a darker rim.
QString Face(const QColor& colour) {
  // The gradient runs from the colour lightened to 130% at the top, through 108% at the middle, to
  // the colour itself at the bottom; the rim is the colour darkened by 130 (its brightness divided
  // by 1.3).
  return QStringLiteral(
             "background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 %1, stop: 0.5 %2, stop: 1 %3);"
             " border: 1px solid %4;")
      .arg(colour.lighter(130).name(), colour.lighter(108).name(), colour.name(), colour.darker(130).name());
}

// The base rule gives every state the normal face, the rounded rim and the white text; each state
// rule after it replaces only the background and border with that state's face.
QString ButtonStyleSheet(const ButtonColours& colours) {
  return QStringLiteral(
             "QPushButton { %1 border-radius: 3px; color: white; padding: 0; }"
             "QPushButton:hover { %2 }"
             "QPushButton:pressed { %3 }"
             "QPushButton:disabled { %4 color: white; }")
      .arg(Face(colours.normal), Face(colours.hot), Face(colours.pressed), Face(colours.disabled));
}

}  // namespace

TSkinButton::TSkinButton(const QString& caption, const ButtonColours& colours, QWidget* parent)
    : QPushButton(caption, parent) {
  setStyleSheet(ButtonStyleSheet(colours));
  setCursor(Qt::ArrowCursor);
  PressOnReturnAndEnter(this);
}

// The focus frame is drawn after the styled paint so it lies on the gradient. For a 75 by 23
// button the rect spans 0 to 74 by 0 to 22, and the adjusted rect drawn with a 1-pixel pen covers
// 3 to 71 by 3 to 19, leaving 3 pixels clear on every side.
void TSkinButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
  painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

}  // namespace skin
