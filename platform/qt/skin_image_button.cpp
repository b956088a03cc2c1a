// TSkinImageButton.
#include "skin_image_button.h"
#include "button_keys.h"

#include <QPainter>

namespace skin {
namespace {

// The picture with its own pixels brightened; the transparent ones around them stay so.
QPixmap Brightened(const QPixmap& picture) {
  // The painter works on this copy, so `picture` keeps its own pixels.
  QPixmap hot = picture;
  QPainter painter(&hot);
  // SourceAtop paints only where the picture already has alpha and keeps that alpha, so the
  // transparent pixels stay transparent.
  painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
  // White at alpha 70 of 255 moves each opaque pixel about 27% toward white.
  painter.fillRect(hot.rect(), QColor(255, 255, 255, 70));
  return hot;
}

}  // namespace

TSkinImageButton::TSkinImageButton(const QPixmap& picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture), hotPicture_(Brightened(picture)) {
  setCursor(Qt::ArrowCursor);
  PressOnReturnAndEnter(this);
}

// The picture depends on underMouse(), so entering and leaving must repaint.
void TSkinImageButton::enterEvent(QEnterEvent*) { update(); }
void TSkinImageButton::leaveEvent(QEvent*) { update(); }

void TSkinImageButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The logical size centres a high-DPI picture by its on-screen size, not its device pixels.
  const QSize size = picture_.deviceIndependentSize().toSize();
  // For a 32 by 32 button and a 24 by 24 picture the place is (4, 4), and (4, 5) while pressed.
  QPoint place((width() - size.width()) / 2, (height() - size.height()) / 2);
  if (isDown()) place += QPoint(0, 1);
  // A pressed button shows the plain picture even under the mouse.
  painter.drawPixmap(place, underMouse() && !isDown() ? hotPicture_ : picture_);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace skin
