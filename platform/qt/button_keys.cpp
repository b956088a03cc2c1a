// PressOnReturnAndEnter, as an event filter that the button owns.
#include "button_keys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace skin {
namespace {

class ReturnPresses : public QObject {
 public:
  // Parented to the button, the filter is deleted along with it.
  explicit ReturnPresses(QAbstractButton* button) : QObject(button), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    // Only the keypad modifier is allowed, so keypad Enter counts, while Ctrl or Shift with Return
    // go on to the button.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    if (!key->isAutoRepeat()) button_->click();
    // Repeats are consumed without a click, so a held key never reaches the button.
    return true;
  }

 private:
  QAbstractButton* const button_;
};

}  // namespace

void PressOnReturnAndEnter(QAbstractButton* button) { button->installEventFilter(new ReturnPresses(button)); }

}  // namespace skin
