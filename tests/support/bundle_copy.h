// A program of the bundle in a program folder of a test's own: the program and its three
// companions copied there, as the programs find them beside themselves (the fingerprint writes
// its scratch files there too).
#pragma once

#include "scratch_folder.h"

#include <string>

// Copies `program` ("pravina" or "sorquel") and the companions into `folder`; gives the path of
// the program's copy.
inline std::string InstallFromBundle(const ScratchFolder& folder, const std::string& program) {
  for (const std::string& file : {program, std::string("7z.dll"), std::string("aapt.exe"), std::string("openssl.exe")})
    folder.Copy(std::string(BUNDLE_DIR) + "/" + file, file);
  return folder.Path() + "/" + program;
}
