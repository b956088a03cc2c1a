// The skinned window frame: a frameless top-level window that draws its own title bar in a
// given colour over a body of another colour, shows the title text and the title-bar buttons
// at given places, and moves when its title bar is dragged (a click on it does not move it).
// The window cannot be resized; its controls go on Client(), the area below the title bar.
#pragma once

#include "skin_title_button.h"

#include <QColor>
#include <QLabel>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace skin {

struct TitleButtonPlace {
  TitleButtonKind kind;
  int fromRight;  // from the window's right edge to the button's left edge
  int top;        // from the top of the title bar
};

struct FrameSettings {
  QSize clientSize;
  int titleBarHeight = 0;
  QColor titleBarColour;
  QColor bodyColour;
  QString title;
  QPoint titlePlace;  // left and top of the title text in the title bar
  int titlePixelSize = 0;
  QColor titleTextColour;
  std::vector<TitleButtonPlace> buttons;
};

class TSkinWindow : public QWidget {
 public:
  explicit TSkinWindow(const FrameSettings& settings);

  QWidget* Client() const { return client_; }
  QLabel* TitleLabel() const { return titleLabel_; }
  const std::vector<TSkinTitleButton*>& TitleButtons() const { return titleButtons_; }

  // A picture in the title bar at `place`; `onLeftPress` runs when the left mouse button is
  // pressed on it (the picture does not move the window).
  void SetCaptionPicture(const QPixmap& picture, QPoint place, std::function<void()> onLeftPress);
  // Gives the window a new client size; the title bar and its buttons keep their places
  // relative to the top right corner.
  void SetClientSize(QSize size);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void PlaceTitleButtons();

  const FrameSettings settings_;
  QWidget* client_;
  QLabel* titleLabel_;
  std::vector<TSkinTitleButton*> titleButtons_;
  // Where the left button went down on the title bar, until a move starts or the button is up.
  std::optional<QPoint> titleBarPress_;
  // Set while the title bar is dragged by hand (when the window system does not move it).
  bool dragging_ = false;
  QPoint dragOffset_;
};

}  // namespace skin
