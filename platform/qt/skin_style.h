// The skin's font and the style sheet that dresses the standard Qt controls of a skinned window
// (edits, labels, list boxes, memos, group boxes, check boxes, popup menus); the tick of a check
// box is TSkinCheckBox's. The controls stay
// standard widgets, so selection, copying, keyboard use and accessibility keep working.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace skin {

// The character height of the base font of both programs' windows.
inline constexpr int kBaseFontPixelSize = 11;

// Tahoma, with WenQuanYi Micro Hei for the Chinese characters that Tahoma lacks, else the
// sans-serif face; `pixelSize` is the character height.
QFont SkinFont(int pixelSize);

// Adds Debian's Tahoma (package fonts-wine) to the application's fonts when it is installed, and
// makes the base font the application's font. A widget under a style sheet takes its font from
// the application, not from its parent (the children of a group box in a styled client area, for
// one), so only this keeps every control of a skinned window at the base font.
void InstallBaseFont();

struct ControlColours {
  QColor text;
  QColor border;  // frames of edits, list boxes, memos and group boxes
  QColor accent;  // checked box's frame, selected list row, highlighted menu item
};

QString ControlStyleSheet(const ControlColours& colours);

}  // namespace skin
