// TSkinSwitchButton, and what assistive technology sees of it: a check box whose toggle and
// press actions click it (Qt's own interface for buttons toggles the state without a click).
#include "skin_switch_button.h"

#include "button_keys.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace skin {
namespace {

class SwitchAccessible : public QAccessibleWidget {
 public:
  explicit SwitchAccessible(TSkinSwitchButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = true;
    state.checked = Button()->isChecked();
    state.pressed = Button()->isDown();
    return state;
  }

  QStringList actionNames() const override {
    return QStringList{toggleAction(), pressAction()} + QAccessibleWidget::actionNames();
  }

  void doAction(const QString& name) override {
    if (name != toggleAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (Button()->isEnabled()) Button()->click();
  }

 private:
  TSkinSwitchButton* Button() const { return static_cast<TSkinSwitchButton*>(widget()); }
};

QAccessibleInterface* SwitchAccessibleFactory(const QString&, QObject* object) {
  auto* button = dynamic_cast<TSkinSwitchButton*>(object);
  return button ? new SwitchAccessible(button) : nullptr;
}

}  // namespace

TSkinSwitchButton::TSkinSwitchButton(const QPixmap& onPicture, const QPixmap& offPicture, QWidget* parent)
    : QAbstractButton(parent), onPicture_(onPicture), offPicture_(offPicture) {
  static const bool factoryInstalled = (QAccessible::installFactory(SwitchAccessibleFactory), true);
  (void)factoryInstalled;
  setCheckable(true);
  setChecked(false);
  setCursor(Qt::PointingHandCursor);
  PressOnReturnAndEnter(this);
}

void TSkinSwitchButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPixmap& picture = isChecked() ? onPicture_ : offPicture_;
  const QSize size = picture.deviceIndependentSize().toSize();
  painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

}  // namespace skin
