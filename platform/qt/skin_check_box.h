// A skinned check box: the standard check box, dressed by the control style sheet, whose box
// shows a tick in the skin's accent colour while it is checked, with a dotted frame in that
// colour around its caption while it has the focus. The toggle and press actions of assistive
// technology click it, as the mouse and Space do.
#pragma once

#include <QCheckBox>
#include <QColor>

namespace skin {

class TSkinCheckBox : public QCheckBox {
 public:
  TSkinCheckBox(const QString& caption, QColor accent, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QColor accent_;
};

}  // namespace skin
