// A skinned picture button: a button that shows only its picture, brighter while the mouse is
// over it and one pixel lower while pressed. It takes focus and clicks like any button; Space,
// Return and Enter press it.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace skin {

class TSkinImageButton : public QAbstractButton {
 public:
  TSkinImageButton(const QPixmap& picture, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  const QPixmap picture_, hotPicture_;
};

}  // namespace skin
