// A skinned check box: the standard check box, dressed by the control style sheet, whose box
// shows a tick in the skin's accent colour while it is checked.
#pragma once

#include <QCheckBox>
#include <QColor>

namespace skin {

class TSkinCheckBox : public QCheckBox {
 public:
  TSkinCheckBox(const QString& caption, QColor tickColour, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QColor tickColour_;
};

}  // namespace skin
