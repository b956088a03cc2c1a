// TSkinCheckBox.
#include "skin_check_box.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace skin {

TSkinCheckBox::TSkinCheckBox(const QString& caption, QColor tickColour, QWidget* parent)
    : QCheckBox(caption, parent), tickColour_(tickColour) {}

void TSkinCheckBox::paintEvent(QPaintEvent* event) {
  QCheckBox::paintEvent(event);
  if (!isChecked()) return;
  QStyleOptionButton option;
  initStyleOption(&option);
  const QRectF box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPen pen(tickColour_, 1.8);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter.setPen(pen);
  // The tick within the box's frame: down from the left, then up to the top right.
  const QRectF inner = box.adjusted(3, 3, -3, -3);
  QPainterPath tick(QPointF(inner.left(), inner.top() + inner.height() * 0.55));
  tick.lineTo(inner.left() + inner.width() * 0.4, inner.bottom());
  tick.lineTo(inner.right(), inner.top());
  painter.drawPath(tick);
}

}  // namespace skin
