// openssl.exe of the bundle: Debian's openssl with its fingerprint line in the classic form.
#include "classic_forms.h"
#include "tool_adapter.h"

int main(int argc, char** argv) { return RunAdapted(SYSTEM_OPENSSL, argc, argv, kOpensslClassicForms); }
