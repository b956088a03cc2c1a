// EndProcessNow.
#include "process_end.h"

#include "clipboard_handover.h"

#include <cstdio>
#include <unistd.h>

namespace plat {

void EndProcessNow(int exitCode) {
  HandOverClipboard();
  std::fflush(nullptr);
  _exit(exitCode);
}

}  // namespace plat
