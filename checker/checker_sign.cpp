// The checker's GetApkMD5Sign: the census, then the one-entry, the several-files or the
// no-entry case.
#include "checker_sign.h"

#include "archive_reader.h"
#include "entry_walk.h"
#include "program_folder.h"
#include "signature_entry.h"
#include "text.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace checker {

namespace {

struct TCensus {
  int32_t rsa = 0;
  int32_t dsa = 0;
};

TCensus TakeCensus(const std::string& apkPath) {
  TCensus census;
  TArchiveReader reader;
  WalkEntries(reader, apkPath, [&census](uint32_t, const std::string& path) {
    if (IsSignatureEntry(path, kRsaKind, kCheckerSeparators)) ++census.rsa;
    else if (IsSignatureEntry(path, kDsaKind, kCheckerSeparators)) ++census.dsa;
    return TWalk::Next;
  });
  return census;
}

// The one-entry case: its only entry of `kind` is extracted, then fingerprinted into
// `md5Finger`. Returns false when a check stopped the routine.
bool FingerprintOnlyEntry(const std::string& apkPath, std::string_view kind, TMemoryStream& buffer,
                          std::string& md5Finger) {
  TSignatureScratch scratch;
  TArchiveReader reader;
  WalkEntries(reader, apkPath, [&](uint32_t index, const std::string& path) {
    if (!IsSignatureEntry(path, kind, kCheckerSeparators)) return TWalk::Next;
    ExtractSignatureEntry(reader, index, path, kCheckerSeparators, plat::ProgramFolder(), buffer, scratch);
    return TWalk::Stop;
  });
  return FingerprintSignatureFile(scratch, kRsaFileMissing, md5Finger);
}

// One pass of the several-files cases: every entry of `kind` in archive order, each
// fingerprinted on its own while the reader stays open; non-blank texts join `items`.
// Returns false when a check stopped the routine.
bool FingerprintEveryEntry(const std::string& apkPath, std::string_view kind,
                           const char* missingSignatureText, TMemoryStream& buffer,
                           std::string& md5Finger, std::vector<std::string>& items) {
  bool finished = true;
  TArchiveReader reader;
  WalkEntries(reader, apkPath, [&](uint32_t index, const std::string& path) {
    if (!IsSignatureEntry(path, kind, kCheckerSeparators)) return TWalk::Next;
    md5Finger.clear();
    TSignatureScratch scratch;
    ExtractSignatureEntry(reader, index, path, kCheckerSeparators, plat::ProgramFolder(), buffer, scratch);
    finished = FingerprintSignatureFile(scratch, missingSignatureText, md5Finger);
    if (!finished) return TWalk::Stop;
    if (!IsBlank(md5Finger)) items.push_back(md5Finger);
    return TWalk::Next;
  });
  return finished;
}

// The several-files cases. Returns false when a check stopped the routine.
bool FingerprintSeveralEntries(TCheckerForm& form, const std::string& apkPath, const TCensus& census,
                               TMemoryStream& buffer, std::string& md5Finger) {
  form.ShowLongForm();
  std::vector<std::string> items;
  if (census.rsa > 0 &&
      !FingerprintEveryEntry(apkPath, kRsaKind, kRsaFileMissing, buffer, md5Finger, items))
    return false;
  // A ".dsa" pass in the case with both kinds has its own text; with ".dsa" entries alone the
  // text names ".rsa" files.
  const char* dsaText = census.rsa > 0 ? kDsaFileMissing : kRsaFileMissing;
  if (census.dsa > 0 &&
      !FingerprintEveryEntry(apkPath, kDsaKind, dsaText, buffer, md5Finger, items))
    return false;
  md5Finger.clear();
  for (const std::string& item : items) md5Finger += item + "\r\n";
  return true;
}

}  // namespace

void GetApkMD5Sign(TCheckerForm& form, TMemoryStream& sharedMemStream, const std::string& apkPath,
                   std::string& result) {
  const TReleaseWhenDone release(sharedMemStream);
  std::string md5Finger;
  const TCensus census = TakeCensus(apkPath);
  bool finished = true;
  if (census.rsa + census.dsa >= 2)
    finished = FingerprintSeveralEntries(form, apkPath, census, sharedMemStream, md5Finger);
  else if (census.rsa == 1)
    finished = FingerprintOnlyEntry(apkPath, kRsaKind, sharedMemStream, md5Finger);
  else if (census.dsa == 1)
    finished = FingerprintOnlyEntry(apkPath, kDsaKind, sharedMemStream, md5Finger);
  result = finished ? md5Finger : std::string();
}

}  // namespace checker
