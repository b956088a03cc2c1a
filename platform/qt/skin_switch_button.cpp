// TSkinSwitchButton.
#include "skin_switch_button.h"

#include "button_keys.h"
#include "toggle_access.h"

#include <QPainter>

namespace skin {

TSkinSwitchButton::TSkinSwitchButton(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent)
    : QAbstractButton(parent), onPicture_(onPicture), offPicture_(offPicture) {
  // As a checkable button it flips its checked state on a click before clicked() is emitted.
  setCheckable(true);
  setChecked(false);
  setCursor(Qt::PointingHandCursor);
  PressOnReturnAndEnter(this);
  ClickOnAccessibleActions(this);
}

void TSkinSwitchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture follows the checked state, so a toggle only needs the repaint that setChecked
  // already causes.
  const QPixmap& picture = isChecked() ? onPicture_ : offPicture_;
  const QSize size = picture.deviceIndependentSize().toSize();
  // The picture is centred by its logical size; a picture larger than the button spills equally
  // past each edge.
  painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    // One pixel less at the right and bottom keeps the 1-pixel frame inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace skin
