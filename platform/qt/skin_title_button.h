// A title-bar button of the skinned frame (minimize or close), drawn by the project: a white
// glyph on the title-bar colour, lighter under the mouse and darker while pressed.
#pragma once

#include <QAbstractButton>
#include <QColor>

namespace skin {

enum class TitleButtonKind { Minimize, Close };

class TSkinTitleButton : public QAbstractButton {
 public:
  static constexpr int Width = 25, Height = 24;

  // Minimize minimizes the window the button sits on; Close closes it.
  TSkinTitleButton(TitleButtonKind kind, QColor titleBarColour, QWidget* parent);
  TitleButtonKind Kind() const { return kind_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;

 private:
  const TitleButtonKind kind_;
  const QColor titleBarColour_;
};

}  // namespace skin
