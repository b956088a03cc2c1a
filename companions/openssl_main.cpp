// openssl.exe of the bundle: Debian's openssl with its fingerprint line in the classic form.
// openssl prints that line only for the -fingerprint option (also written --fingerprint);
// every other command runs as the tool itself, with no filter process in between. Without
// arguments openssl reads its commands from standard input, so that case is filtered too.
#include "classic_forms.h"
#include "tool_adapter.h"

#include <cstring>

int main(int argc, char** argv) {
  bool fingerprint = argc == 1;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "-fingerprint") == 0 || std::strcmp(argv[i], "--fingerprint") == 0) fingerprint = true;
  if (!fingerprint) return ExecTool(SYSTEM_OPENSSL, argc, argv);
  return RunAdapted(SYSTEM_OPENSSL, argc, argv, kOpensslClassicForms);
}
