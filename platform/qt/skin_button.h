// A skinned push button: a picture for each of its four states (normal, hot under the mouse,
// pressed, disabled), drawn as a vertical gradient from each state's colour, with a white
// caption, and a dotted white frame inside its rim while it has the focus. The caption is the
// standard button text. Space, Return and Enter press it.
#pragma once

#include <QColor>
#include <QPushButton>

namespace skin {

struct ButtonColours {
  QColor normal, hot, pressed, disabled;
};

class TSkinButton : public QPushButton {
 public:
  TSkinButton(const QString& caption, const ButtonColours& colours, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace skin
