// TSkinCheckBox.
#include "skin_check_box.h"

#include "toggle_access.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace skin {

TSkinCheckBox::TSkinCheckBox(const QString& caption, QColor accent, QWidget* parent)
    : QCheckBox(caption, parent), accent_(accent) {
  ClickOnAccessibleActions(this);
}

void TSkinCheckBox::paintEvent(QPaintEvent* event) {
  // The base class paints the box and caption under the style sheet; the focus frame and the tick
  // are drawn over them.
  QCheckBox::paintEvent(event);
  // The option is filled from this widget so the style returns the same indicator and focus rects
  // that the base paint used.
  QStyleOptionButton option;
  initStyleOption(&option);
  QPainter painter(this);
  if (hasFocus()) {
    painter.setPen(QPen(accent_, 1, Qt::DotLine));
    // The rect shrinks by one pixel at the right and bottom because a 1-pixel outline covers one
    // pixel past a QRect's right and bottom edges.
    painter.drawRect(style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this).adjusted(0, 0, -1, -1));
  }
  if (!isChecked()) return;
  const QRectF box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(accent_, 1.8);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  // The tick within the box's frame: down from the left, then up to the top right.
  const QRectF inner = box.adjusted(3, 3, -3, -3);
  // For a box 11 wide, the inner square is 5 wide: the stroke starts 2.75 down its left edge, dips
  // to the bottom 2 across, and ends at the top right corner.
  QPainterPath tick(QPointF(inner.left(), inner.top() + inner.height() * 0.55));
  tick.lineTo(inner.left() + inner.width() * 0.4, inner.bottom());
  tick.lineTo(inner.right(), inner.top());
  painter.drawPath(tick);
}

}  // namespace skin
