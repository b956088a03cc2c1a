// The checker window's pictures, painted into transparent pixmaps.
#include "checker_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace checker {

namespace {

// A new QPixmap's pixels are not set, so it is filled transparent before painting, and only what
// is painted afterwards shows.
QPixmap Blank(int width, int height) {
  QPixmap picture(width, height);
  picture.fill(Qt::transparent);
  return picture;
}

// The track's corner radius of 7 is half its height of 14, which rounds its ends fully. The
// 15-pixel knob sits at x 1.5 when off and at 18.5 when on, so its right edge reaches 33.5 inside
// the 34-pixel width.
QPixmap SwitchFace(bool on) {
  QPixmap picture = Blank(34, 18);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF track(1, 2, 32, 14);
  painter.setPen(QPen(on ? QColor(46, 139, 87) : QColor(160, 160, 160), 1));
  painter.setBrush(on ? QColor(76, 187, 113) : QColor(214, 214, 214));
  painter.drawRoundedRect(track, 7, 7);
  const QRectF knob(on ? 18.5 : 1.5, 1.5, 15, 15);
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  painter.setBrush(Qt::white);
  painter.drawEllipse(knob);
  return picture;
}

}  // namespace

QPixmap CaptionBarPicture() {
  QPixmap picture = Blank(14, 14);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // A white seal with a tick: the checker's mark.
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  // With a 1-pixel pen, coordinates on half pixels put the lines on pixel centres, and the same
  // offset is used throughout this file.
  painter.drawEllipse(QRectF(0.5, 0.5, 13, 13));
  QPen tick(QColor(230, 120, 50), 2);
  tick.setCapStyle(Qt::RoundCap);
  tick.setJoinStyle(Qt::RoundJoin);
  painter.setPen(tick);
  QPainterPath path(QPointF(3.5, 7.5));
  path.lineTo(6, 10);
  path.lineTo(10.5, 4.5);
  // The path is open, so without NoBrush the white brush would fill the triangle under the tick.
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  return picture;
}

QPixmap OpenFilePicture() {
  QPixmap picture = Blank(17, 17);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(184, 120, 30), 1));
  // The folder's back with its tab, then its open front leaning forward.
  QPainterPath back(QPointF(1.5, 3.5));
  back.lineTo(6.5, 3.5);
  back.lineTo(8, 5.5);
  back.lineTo(14.5, 5.5);
  back.lineTo(14.5, 14.5);
  back.lineTo(1.5, 14.5);
  back.closeSubpath();
  painter.setBrush(QColor(240, 190, 90));
  painter.drawPath(back);
  // The front is drawn after the back so that it covers the back's lower part, while the tab stays
  // visible above it.
  QPainterPath front(QPointF(4, 8.5));
  front.lineTo(16, 8.5);
  front.lineTo(14.5, 14.5);
  front.lineTo(1.5, 14.5);
  front.closeSubpath();
  painter.setBrush(QColor(252, 214, 120));
  painter.drawPath(front);
  return picture;
}

QPixmap CopyPicture() {
  QPixmap picture = Blank(20, 24);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(120, 120, 120), 1));
  painter.setBrush(QColor(236, 236, 236));
  painter.drawRect(QRectF(1.5, 1.5, 12, 15));
  painter.setBrush(Qt::white);
  // The white front sheet is drawn second, so it overlaps the grey back sheet and ends at 18.5 by
  // 22.5, inside the 20 by 24 pixmap.
  painter.drawRect(QRectF(6.5, 7.5, 12, 15));
  painter.setPen(QPen(QColor(250, 160, 90), 1));
  // Four lines at y 11.5, 14.5, 17.5 and 20.5, running from x 9 to x 16, all fall inside the front
  // sheet.
  for (int line = 0; line < 4; ++line) painter.drawLine(QPointF(9, 11.5 + 3 * line), QPointF(16, 11.5 + 3 * line));
  return picture;
}

// Both faces come from SwitchFace and differ only in colours and the knob's place.
QPixmap SwitchOnPicture() { return SwitchFace(true); }
QPixmap SwitchOffPicture() { return SwitchFace(false); }

}  // namespace checker
