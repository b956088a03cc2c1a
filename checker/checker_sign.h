// The checker's signing-certificate fingerprint: a census of the package's ".rsa" and ".dsa"
// signature entries, then one fingerprint, or one per entry when there are several.
#pragma once

#include "checker_form.h"
#include "memory_stream.h"

#include <string>

namespace checker {

// Fingerprints the signature entries of `apkPath`, with the scratch files in the program
// folder. One entry: its fingerprint text (colons and "MD5 Fingerprint=" removed, openssl's
// line end kept). Several: the window takes its long form, and every non-blank entry text,
// ".rsa" entries first, each followed by CR LF. No entry: the empty text, without a message.
// A failed check shows its error box and gives the empty text. Archive and file errors pass
// out as EAppError.
void GetApkMD5Sign(TCheckerForm& form, TMemoryStream& sharedMemStream, const std::string& apkPath,
                   std::string& result);

}  // namespace checker
