// A skinned on/off switch: a checkable button that shows its on picture or its off picture.
// It changes its state when clicked, before its clicked() signal, so a handler of the click
// sees the new state; the keyboard (Space, Return, Enter) and the toggle and press actions of
// assistive technology switch it the same way, through a click.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace skin {

class TSkinSwitchButton : public QAbstractButton {
 public:
  // Off at start.
  TSkinSwitchButton(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  const QPixmap onPicture_, offPicture_;
};

}  // namespace skin
