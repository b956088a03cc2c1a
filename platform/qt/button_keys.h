// Return and Enter on a focused skinned button: they press it as Space does, as the Enter key
// presses the focused button of a Windows window.
#pragma once

class QAbstractButton;

namespace skin {

// From now on, Return and Enter (keypad) pressed while `button` has the focus click it once;
// a key held down does not click it again.
void PressOnReturnAndEnter(QAbstractButton* button);

}  // namespace skin
