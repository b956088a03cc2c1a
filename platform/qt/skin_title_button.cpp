// TSkinTitleButton.
#include "skin_title_button.h"

#include <QPainter>

namespace skin {

TSkinTitleButton::TSkinTitleButton(TitleButtonKind kind, QColor titleBarColour, QWidget* parent)
    : QAbstractButton(parent), kind_(kind), titleBarColour_(titleBarColour) {
  // The size is fixed at 25 by 24, so the placement offsets in TitleButtonPlace line up the same
  // on every window.
  setFixedSize(Width, Height);
  // Clicking the button does not take the focus from the window's controls, and Tab never reaches
  // it.
  setFocusPolicy(Qt::NoFocus);
  // The accessible name is set by kind, since the button shows only a drawn glyph and has no text.
  setAccessibleName(kind == TitleButtonKind::Minimize ? QStringLiteral("最小化") : QStringLiteral("关闭"));
  // The lambda uses this button as its context, so the connection ends with the button; window()
  // is the top-level window holding it.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (kind_ == TitleButtonKind::Minimize)
      window()->showMinimized();
    else
      window()->close();
  });
}

void TSkinTitleButton::enterEvent(QEnterEvent*) { update(); }
void TSkinTitleButton::leaveEvent(QEvent*) { update(); }

void TSkinTitleButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // For the 25 by 24 button the face spans (1, 1) to (24, 23), with its centre at (12.5, 12).
  const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1);
  // Pressed takes precedence over hover; in the normal state no background is drawn, so the title
  // bar's own colour shows through.
  if (isDown()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(titleBarColour_.darker(125));
    painter.drawRoundedRect(face, 3, 3);
  } else if (underMouse()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kind_ == TitleButtonKind::Close ? QColor(232, 72, 72) : titleBarColour_.lighter(125));
    painter.drawRoundedRect(face, 3, 3);
  }

  QPen glyph(Qt::white, 1.6);
  glyph.setCapStyle(Qt::RoundCap);
  painter.setPen(glyph);
  const QPointF centre = face.center();
  if (kind_ == TitleButtonKind::Minimize) {
    painter.drawLine(QPointF(centre.x() - 5, centre.y() + 3), QPointF(centre.x() + 5, centre.y() + 3));
  } else {
    // The close glyph is two crossing diagonals of a 9 by 9 square around the centre.
    painter.drawLine(QPointF(centre.x() - 4.5, centre.y() - 4.5), QPointF(centre.x() + 4.5, centre.y() + 4.5));
    painter.drawLine(QPointF(centre.x() + 4.5, centre.y() - 4.5), QPointF(centre.x() - 4.5, centre.y() + 4.5));
  }
}

}  // namespace skin
