// aapt.exe of the bundle: Debian's aapt with its badging lines in the classic forms.
#include "classic_forms.h"
#include "tool_adapter.h"

int main(int argc, char** argv) { return RunAdapted(SYSTEM_AAPT, argc, argv, kAaptClassicForms); }
