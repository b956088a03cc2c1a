// ClickOnAccessibleActions: an interface factory of Qt's accessibility that answers for the
// buttons marked by a property.
#include "toggle_access.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

namespace skin {
namespace {

constexpr char kClickedByActions[] = "skinClickedByAccessibleActions";

class ToggleAccessible : public QAccessibleWidget {
 public:
  explicit ToggleAccessible(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::CheckBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && Button()->accessibleName().isEmpty()) return Button()->text();
    return QAccessibleWidget::text(kind);
  }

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
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* ToggleAccessibleFactory(const QString&, QObject* object) {
  auto* button = qobject_cast<QAbstractButton*>(object);
  return button && button->property(kClickedByActions).toBool() ? new ToggleAccessible(button) : nullptr;
}

}  // namespace

void ClickOnAccessibleActions(QAbstractButton* button) {
  static const bool factoryInstalled = (QAccessible::installFactory(ToggleAccessibleFactory), true);
  (void)factoryInstalled;
  button->setProperty(kClickedByActions, true);
  // Qt keeps the first interface made for an object; the base class's constructor may have
  // asked for one already (QCheckBox does, as it sets its caption).
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(button);
  if (made && !dynamic_cast<ToggleAccessible*>(made)) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace skin
