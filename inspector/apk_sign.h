// The inspector's signing-certificate fingerprint: the MD5 fingerprint of the certificate in the
// package's first ".rsa" signature entry, else its first ".dsa" one.
#pragma once

#include "memory_stream.h"

#include <string>

namespace inspector {

// Fingerprints the signature entry of `apkPath` with its scratch files in `scratchFolder`.
// `result` is the fingerprint text as openssl printed it, colons and "MD5 Fingerprint="
// removed, its line end kept; empty when a check failed (its error box was shown) or the
// conversion gave no certificate. Archive and file errors pass out as EAppError.
void GetApkMD5Sign(TMemoryStream& sharedMemStream, const std::string& apkPath,
                   const std::string& scratchFolder, std::string& result);

}  // namespace inspector
