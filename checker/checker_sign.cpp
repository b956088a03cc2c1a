// The checker's GetApkMD5Sign: the census, then the one-entry, the several-files or the
// no-entry case.
#include "checker_sign.h"

#include "archive_reader.h"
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
  reader.Open(apkPath);
  const uint32_t count = reader.ItemCount();
  for (uint32_t i = 0; i < count; ++i) {
    const std::string path = reader.ItemPath(i);
    if (IsSignatureEntry(path, kRsaKind, kCheckerSeparators)) ++census.rsa;
    else if (IsSignatureEntry(path, kDsaKind, kCheckerSeparators)) ++census.dsa;
  }
  reader.Close();
  return census;
}

// The one-entry case: its only entry of `kind` is extracted, then fingerprinted into
// `md5Finger`. Returns false when a check stopped the routine.
bool FingerprintOnlyEntry(const std::string& apkPath, std::string_view kind, TMemoryStream& buffer,
                          std::string& md5Finger) {
  TScratchFiles files;
  TArchiveReader reader;
  reader.Open(apkPath);
  const uint32_t count = reader.ItemCount();
  for (uint32_t i = 0; i < count; ++i) {
    const std::string path = reader.ItemPath(i);
    if (!IsSignatureEntry(path, kind, kCheckerSeparators)) continue;
    ExtractSignatureEntry(reader, i, path, kCheckerSeparators, plat::ProgramFolder(), buffer, files);
    break;
  }
  reader.Close();
  return FingerprintSignatureFile(files, kRsaFileMissing, md5Finger);
}

// One pass of the several-files cases: every entry of `kind` in archive order, each
// fingerprinted on its own while the reader stays open; non-blank texts join `items`.
// Returns false when a check stopped the routine.
bool FingerprintEveryEntry(const std::string& apkPath, std::string_view kind,
                           const char* missingSignatureText, TMemoryStream& buffer,
                           std::string& md5Finger, std::vector<std::string>& items) {
  TArchiveReader reader;
  reader.Open(apkPath);
  const uint32_t count = reader.ItemCount();
  for (uint32_t i = 0; i < count; ++i) {
    const std::string path = reader.ItemPath(i);
    if (!IsSignatureEntry(path, kind, kCheckerSeparators)) continue;
    md5Finger.clear();
    TScratchFiles files;
    ExtractSignatureEntry(reader, i, path, kCheckerSeparators, plat::ProgramFolder(), buffer, files);
    if (!FingerprintSignatureFile(files, missingSignatureText, md5Finger)) return false;
    if (!IsBlank(md5Finger)) items.push_back(md5Finger);
  }
  reader.Close();
  return true;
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
