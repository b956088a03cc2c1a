// The signature-file convention of both programs: which package entries are signature entries,
// and the fingerprint of one such entry (extract it to a scratch file, convert it with
// openssl's pkcs7 command, fingerprint the first certificate with its x509 command, delete both
// scratch files, clean the captured text).
#pragma once

#include "archive_reader.h"
#include "folder_lock.h"
#include "memory_stream.h"

#include <cstdint>
#include <string>
#include <string_view>

// The separators of an entry path. The inspector splits at "\" only; the checker also splits
// at ":", as in file paths.
inline constexpr std::string_view kInspectorSeparators = "\\";
inline constexpr std::string_view kCheckerSeparators = "\\:";

// The two kinds of signature entry, as lower-cased extensions.
inline constexpr std::string_view kRsaKind = ".rsa";
inline constexpr std::string_view kDsaKind = ".dsa";

// The texts of the signature-file check, per pass.
inline constexpr const char* kRsaFileMissing = "获取RSA文件失败！";
inline constexpr const char* kDsaFileMissing = "获取DSA文件失败！";

// An entry path split at its last separator. The folder excludes a "\" separator and includes
// a ":" one; an entry without separator has the empty folder and is all file name.
struct TEntryPath {
  std::string folder;
  std::string fileName;
};
TEntryPath SplitEntryPath(std::string_view path, std::string_view separators);

// True when the upper-cased folder of `path` is "META-INF" and the lower-cased extension of its
// file name is `kind` (ASCII letters only), so only entries directly in "META-INF" count.
bool IsSignatureEntry(std::string_view path, std::string_view kind, std::string_view separators);

// The scratch files of one signature entry: "<folder>/<file name>" and the same path with the
// file name's extension replaced by (or, without one, extended by) ".PEM".
struct TScratchFiles {
  std::string signatureFile;
  std::string certificateFile;
};
// The file name comes from whoever made the package; it is cut to its last "/" component too,
// so that both files always lie directly in `scratchFolder`.
TScratchFiles ScratchNames(const std::string& scratchFolder, std::string_view fileName);

// A fingerprint in progress: the scratch files of its entry and the lock on their folder. Other
// instances write scratch files of the same names there (every package's usual entry is
// CERT.RSA), so the lock is held from the moment the signature file is written, or a stale one
// removed, until both files are deleted; it is let go before any message box, so that an open
// box never holds another instance back.
struct TSignatureScratch {
  TScratchFiles files;
  plat::FolderLock lock;
};

// Names the scratch files of entry `index` (path `entryPath`) in
// `scratchFolder`, or in the user's own scratch folder when this process cannot write there
// (plat::ScratchFolderFor), extracts the entry into the cleared `buffer`, takes the folder's lock and,
// when the entry gave at least one byte, saves it to the signature file; returns whether it
// saved one. Archive and file errors pass out as EAppError (a folder that cannot be locked
// gives the signature file's file-create error, as does a private scratch folder that cannot
// be used).
bool ExtractSignatureEntry(TArchiveReader& reader, uint32_t index, std::string_view entryPath,
                           std::string_view separators, const std::string& scratchFolder,
                           TMemoryStream& buffer, TSignatureScratch& scratch);

// The fingerprint of the files of ExtractSignatureEntry: checks the program folder's
// openssl.exe and the signature file (each failure lets the lock go, shows its error box and
// returns false: the caller stops with the empty result; `missingSignatureText` is the pass's
// text), converts, appends openssl's fingerprint output to `md5Finger`, deletes both scratch
// files, lets the lock go and removes every ":" and every "MD5 Fingerprint=" from `md5Finger`.
bool FingerprintSignatureFile(TSignatureScratch& scratch, const char* missingSignatureText,
                              std::string& md5Finger);
