// The skinned frame of the inspector's window: its client size, its green title bar with the
// title and the minimize and close buttons, and its white body.
#pragma once

#include "skin_window.h"

namespace inspector {

skin::FrameSettings InspectorFrame();

}  // namespace inspector
