// RunMessageLoop.
#include "message_loop.h"

#include "clipboard_handover.h"

#include <QApplication>

namespace plat {

void RunMessageLoop() {
  QApplication::exec();
  // This runs only once exec has returned, after the loop has ended.
  HandOverClipboard();
}

}  // namespace plat
