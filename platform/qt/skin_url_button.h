// A skinned link button: its caption in the normal text colour, blue while the mouse is over
// it, with the hand cursor, and a dotted line in its normal colour under it while it has the
// focus. A flat push button, so it takes focus and clicks like one; Space, Return and Enter
// press it.
#pragma once

#include <QColor>
#include <QPushButton>

namespace skin {

class TSkinUrlButton : public QPushButton {
 public:
  static inline const QColor HotColour{0, 0, 255};

  TSkinUrlButton(const QString& caption, QColor normalColour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QColor normalColour_;
};

}  // namespace skin
