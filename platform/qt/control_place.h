// Putting a control of a skinned window at its place: left and top (the control then takes the
// size of its contents), or left, top, width and height, in pixels of its parent; the control
// gets its name, so that it can be found by it. A control beside a caption is named by that
// caption for assistive technology.
#pragma once

#include <QLabel>
#include <QString>

namespace skin {

template <class Control>
Control* Place(Control* control, const char* name, int left, int top) {
  control->setObjectName(QLatin1String(name));
  control->move(left, top);
  control->adjustSize();
  return control;
}

template <class Control>
Control* Place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QLatin1String(name));
  control->setGeometry(left, top, width, height);
  return control;
}

// Screen readers announce `control` by the caption's text, and the caption is its label (buddy).
inline void NameByCaption(QWidget* control, QLabel* caption) {
  caption->setBuddy(control);
  control->setAccessibleName(caption->text());
}

}  // namespace skin
