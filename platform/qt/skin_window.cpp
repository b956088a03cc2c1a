// TSkinWindow.
#include "skin_window.h"

#include "skin_style.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace skin {
namespace {

class CaptionPicture : public QLabel {
 public:
  CaptionPicture(const QPixmap& picture, std::function<void()> onLeftPress, QWidget* parent)
      : QLabel(parent), onLeftPress_(std::move(onLeftPress)) {
    setPixmap(picture);
    setFixedSize(picture.deviceIndependentSize().toSize());
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && onLeftPress_) onLeftPress_();
  }

 private:
  std::function<void()> onLeftPress_;
};

}  // namespace

TSkinWindow::TSkinWindow(const FrameSettings& settings)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint),
      settings_(settings),
      client_(new QWidget(this)),
      titleLabel_(new QLabel(settings.title, this)) {
  titleLabel_->setFont(SkinFont(settings.titlePixelSize));
  titleLabel_->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(settings.titleTextColour.name()));
  titleLabel_->adjustSize();
  titleLabel_->move(settings.titlePlace);
  // Dragging the title text drags the window.
  titleLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);

  for (const TitleButtonPlace& place : settings.buttons)
    titleButtons_.push_back(new TSkinTitleButton(place.kind, settings.titleBarColour, this));
  SetClientSize(settings.clientSize);
}

void TSkinWindow::SetClientSize(QSize size) {
  client_->setGeometry(0, settings_.titleBarHeight, size.width(), size.height());
  setFixedSize(size.width(), settings_.titleBarHeight + size.height());
  PlaceTitleButtons();
}

void TSkinWindow::PlaceTitleButtons() {
  for (size_t i = 0; i < titleButtons_.size(); ++i)
    titleButtons_[i]->move(width() - settings_.buttons[i].fromRight, settings_.buttons[i].top);
}

void TSkinWindow::SetCaptionPicture(const QPixmap& picture, QPoint place, std::function<void()> onLeftPress) {
  auto* label = new CaptionPicture(picture, std::move(onLeftPress), this);
  label->move(place);
  label->show();
}

void TSkinWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(0, 0, width(), settings_.titleBarHeight, settings_.titleBarColour);
  painter.fillRect(0, settings_.titleBarHeight, width(), height() - settings_.titleBarHeight, settings_.bodyColour);
}

void TSkinWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || event->position().y() >= settings_.titleBarHeight) return;
  titleBarPress_ = event->globalPosition().toPoint();
}

// A move starts only once the pointer has gone the platform's drag distance with the button
// held, so a click on the title bar never starts one: a move that the window manager is asked
// for while the button is already up would keep the window on the pointer until the next click.
void TSkinWindow::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pointer = event->globalPosition().toPoint();
  if (dragging_) {
    move(pointer - dragOffset_);
    return;
  }
  if (!titleBarPress_ || !(event->buttons() & Qt::LeftButton)) return;
  if ((pointer - *titleBarPress_).manhattanLength() < QApplication::startDragDistance()) return;
  const QPoint press = *titleBarPress_;
  titleBarPress_.reset();
  // The window manager moves the window when it can; otherwise the window follows the mouse.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  dragging_ = true;
  dragOffset_ = press - frameGeometry().topLeft();
  move(pointer - dragOffset_);
}

void TSkinWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  titleBarPress_.reset();
  dragging_ = false;
}

}  // namespace skin
