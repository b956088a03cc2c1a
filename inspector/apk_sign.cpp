// The inspector's GetApkMD5Sign: a ".rsa" pass, a ".dsa" pass when the first saved no signature
// file, then the fingerprint of the one file saved.
#include "apk_sign.h"

#include "archive_reader.h"
#include "entry_walk.h"
#include "signature_entry.h"

#include <optional>

namespace inspector {

namespace {

// One pass: the first signature entry of `kind` is extracted; the walk ends there whether or
// not it gave any bytes. Without such an entry `scratch` stays as it was. Returns whether a
// signature file was saved.
bool ExtractFirstEntry(TArchiveReader& reader, const std::string& apkPath, std::string_view kind,
                       const std::string& scratchFolder, TMemoryStream& buffer, TSignatureScratch& scratch) {
  bool saved = false;
  WalkEntries(reader, apkPath, [&](uint32_t index, const std::string& path) {
    if (!IsSignatureEntry(path, kind, kInspectorSeparators)) return TWalk::Next;
    saved = ExtractSignatureEntry(reader, index, path, kInspectorSeparators, scratchFolder, buffer, scratch);
    return TWalk::Stop;
  });
  return saved;
}

}  // namespace

void GetApkMD5Sign(TMemoryStream& sharedMemStream, const std::string& apkPath,
                   const std::string& scratchFolder, std::string& result) {
  const TReleaseWhenDone release(sharedMemStream);
  std::string md5Finger;
  TSignatureScratch scratch;
  // Both readers live to the end of the call (each unloads its library when released).
  TArchiveReader rsaReader;
  std::optional<TArchiveReader> dsaReader;
  if (!ExtractFirstEntry(rsaReader, apkPath, kRsaKind, scratchFolder, sharedMemStream, scratch)) {
    dsaReader.emplace();
    ExtractFirstEntry(*dsaReader, apkPath, kDsaKind, scratchFolder, sharedMemStream, scratch);
  }
  if (!FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger)) {
    result.clear();
    return;
  }
  result = md5Finger;
}

}  // namespace inspector
