// TSkinImageButton.
#include "skin_image_button.h"

#include <QPainter>

namespace skin {

TSkinImageButton::TSkinImageButton(const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
  setCursor(Qt::ArrowCursor);
}

void TSkinImageButton::enterEvent(QEnterEvent*) { update(); }
void TSkinImageButton::leaveEvent(QEvent*) { update(); }

void TSkinImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QSize size = picture_.deviceIndependentSize().toSize();
  QPoint place((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (isDown()) place += QPoint(0, 1);
  painter.drawPixmap(place, picture_);
  if (underMouse() && !isDown()) {
    // Brighten the picture's own pixels only, not the background around them.
    QPixmap glow(picture_.size());
    glow.fill(Qt::transparent);
    {
      QPainter glowPainter(&glow);
      glowPainter.drawPixmap(0, 0, picture_);
      glowPainter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
      glowPainter.fillRect(glow.rect(), QColor(255, 255, 255, 70));
    }
    glow.setDevicePixelRatio(picture_.devicePixelRatio());
    painter.drawPixmap(place, glow);
  }
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace skin
