// The display platform both programs run on. Their window places itself, can stay above other
// windows, and puts text on the clipboard without a window and beyond the process's end: all
// of that works on X11 and not on Wayland, so they ask Qt for X11 whenever there is an X
// display, also inside a Wayland session (XWayland), unless the user has chosen a platform.
#pragma once

#include <string>
#include <vector>

namespace plat {

// The platform list to ask Qt for, or "" to leave Qt's own choice. `qpaPlatform`, `display`
// and `waylandDisplay` are the values of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY (null
// when unset); `arguments` is the command line after the program's name. A platform is the
// user's choice when QT_QPA_PLATFORM is not empty or the command line holds Qt's
// "-platform NAME" (or "--platform NAME"), as Qt reads them. Otherwise, when DISPLAY names an X
// display, the answer is X11 with Wayland after it, which Qt takes when the X display cannot be
// reached; with only WAYLAND_DISPLAY it is Wayland, whatever the desktop's session variables say.
std::string PlatformToAsk(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                          const std::vector<std::string>& arguments);

// Before the application object is created: when PlatformToAsk gives a list, points argv at a
// copy of it with "-platform <list>" added (the copy lives as long as the process), for Qt to
// take out again as it does with its other options.
void ChooseDisplayPlatform(int& argc, char**& argv);

// Once the application object exists: on Wayland, says once on standard error what does not
// work there: `lost`, in a clause that follows "on Wayland, ".
void SayWhatWaylandLacks(const char* lost);

}  // namespace plat
