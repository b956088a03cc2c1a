// What assistive technology sees of the skin's on/off controls (the check box, the switch): a
// check box whose toggle and press actions click it, as the mouse and the keyboard do, so that
// the control's click handler runs with the new state. Qt's own interface for buttons toggles
// the state without a click, so a handler of the click never learns of it.
#pragma once

class QAbstractButton;

namespace skin {

// From now on, assistive technology sees the checkable `button` as a check box, named by its
// accessible name or else by its caption, whose toggle and press actions click it while it is
// enabled. Called by the control's constructor; an interface that Qt made for the control while
// its base class was being built is dropped, so this one takes its place.
void ClickOnAccessibleActions(QAbstractButton* button);

}  // namespace skin
