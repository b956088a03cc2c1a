// A stand-in for the inspector's command-line words registerfiletype and unregisterfiletype:
// runs one association routine, with every message box written to standard output, so that
// tests can run the routines from a program file at a path of their choosing; with the word
// "default" it writes the desktop's default application for APK files as the routines read it,
// in a process that has read nothing of the desktop before. Started with any
// other arguments (as a verb of the association starts the inspector), it writes them, one per
// line, to the file that ASSOCIATION_TOOL_RECORD names.
#include "association.h"
#include "desktop_defaults.h"
#include "recording_user.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

using namespace inspector;

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "register") == 0 || std::strcmp(argv[1], "unregister") == 0)) {
    RecordingUser user;
    if (std::strcmp(argv[1], "register") == 0)
      RegisterApkAssociation();
    else
      UnregisterApkAssociation();
    for (const auto& box : user.boxes) std::printf("%s\n", box.text.c_str());
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "default") == 0) {
    std::printf("%s\n", plat::DefaultApplication(plat::kApkMimeType).c_str());
    return 0;
  }
  const char* record = std::getenv("ASSOCIATION_TOOL_RECORD");
  if (!record) return 2;
  std::ofstream out(record, std::ios::binary);
  for (int i = 1; i < argc; ++i) out << argv[i] << '\n';
  return 0;
}
