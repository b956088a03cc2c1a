// A stand-in for the inspector's command-line words registerfiletype and unregisterfiletype:
// runs one association routine, with every message box written to standard output, so that
// tests can run the routines from a program file at a path of their choosing.
#include "association.h"
#include "recording_user.h"

#include <cstdio>
#include <cstring>

using namespace inspector;

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  RecordingUser user;
  if (std::strcmp(argv[1], "register") == 0)
    RegisterApkAssociation();
  else if (std::strcmp(argv[1], "unregister") == 0)
    UnregisterApkAssociation();
  else
    return 2;
  for (const auto& box : user.boxes) std::printf("%s\n", box.text.c_str());
  return 0;
}
