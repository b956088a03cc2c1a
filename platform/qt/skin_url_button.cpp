// TSkinUrlButton.
#include "skin_url_button.h"
#include "button_keys.h"

#include <QPainter>

#include <algorithm>

namespace skin {

TSkinUrlButton::TSkinUrlButton(const QString& caption, QColor normalColour, QWidget* parent)
    : QPushButton(caption, parent), normalColour_(normalColour) {
  // Flat drops the push-button bevel so that only the caption shows.
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  PressOnReturnAndEnter(this);
  // Left alignment starts the caption at x = 0, where the focus line also starts.
  setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1;"
                               " text-align: left; }"
                               "QPushButton:hover { color: %2; }")
                    .arg(normalColour.name(), HotColour.name()));
}

void TSkinUrlButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(normalColour_, 1, Qt::DotLine));
  // The line is as long as the caption's advance, capped at the button's width, minus one because
  // drawLine includes its end point: a 60-pixel caption on an 80-pixel button gives a line from 0
  // to 59.
  const int width = std::min(fontMetrics().horizontalAdvance(text()), this->width()) - 1;
  // The line goes on the button's bottom pixel row.
  painter.drawLine(0, height() - 1, width, height() - 1);
}

}  // namespace skin
