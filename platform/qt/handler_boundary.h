// The boundary of an event handler: an error that leaves the handler is shown in the default
// error box and the rest of the handler is skipped; the program goes on, as the class library
// of the Windows programs does for every window message and control event.
#pragma once

#include "application.h"

#include <exception>

namespace plat {

template <class Handler>
void RunHandler(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowDefaultErrorBox(error);
  }
}

}  // namespace plat
