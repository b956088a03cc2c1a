// The pictures of the checker window, drawn by the program: the caption-bar picture, the
// open-dialog and copy pictures of the two picture buttons, and the switch's on and off faces.
#pragma once

#include <QPixmap>

namespace checker {

QPixmap CaptionBarPicture();   // 14 x 14, on the title-bar colour
QPixmap OpenFilePicture();     // 17 x 17: a folder
QPixmap CopyPicture();         // 20 x 24: two sheets, one over the other
QPixmap SwitchOnPicture();     // 34 x 18: knob at the right on green
QPixmap SwitchOffPicture();    // 34 x 18: knob at the left on grey

}  // namespace checker
