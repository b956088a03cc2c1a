// EndProcessNow.
#include "process_end.h"

#include "clipboard_handover.h"
#include "scratch_at_end.h"

#include <cstdio>
#include <unistd.h>

namespace plat {

void EndProcessNow(int exitCode) {
  RemoveScratchNow();
  HandOverClipboard();
  // _exit runs no atexit handlers and flushes no stdio buffers, so pending output is written here.
  std::fflush(nullptr);
  _exit(exitCode);
}

}  // namespace plat
