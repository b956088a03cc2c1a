// The skin's font and the style sheet that dresses the standard Qt controls of a skinned window
// (edits, labels, list boxes, memos, group boxes, check boxes, popup menus). The controls stay
// standard widgets, so selection, copying, keyboard use and accessibility keep working.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace skin {

// Tahoma when the system has it, else the sans-serif face; `pixelSize` is the character
// height. Chinese characters come from the system's CJK fallback font.
QFont SkinFont(int pixelSize);

struct ControlColours {
  QColor text;
  QColor border;  // frames of edits, list boxes, memos and group boxes
  QColor accent;  // check mark, selected list row, highlighted menu item
};

QString ControlStyleSheet(const ControlColours& colours);

}  // namespace skin
