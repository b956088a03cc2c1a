// The fingerprint of one signature entry, shared by the inspector's and the checker's routines.
#include "signature_entry.h"

#include "app_error.h"
#include "file_ops.h"
#include "program_folder.h"
#include "runner.h"
#include "temp_folder.h"
#include "text.h"
#include "utf.h"
#include "user_services.h"

namespace {

void ShowError(const char* text) {
  plat::User().MessageBox(text, "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok,
                          plat::MsgOwner::None);
}

}  // namespace

TScratchFiles ScratchNames(const std::string& scratchFolder, std::string_view fileName) {
  const size_t slash = fileName.rfind('/');
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  const size_t dot = fileName.rfind('.');
  return {scratchFolder + "/" + std::string(fileName),
          scratchFolder + "/" + std::string(fileName.substr(0, dot)) + ".PEM"};
}

TEntryPath SplitEntryPath(std::string_view path, std::string_view separators) {
  const size_t at = path.find_last_of(separators);
  if (at == std::string_view::npos) return {"", std::string(path)};
  const size_t folderEnd = path[at] == '\\' ? at : at + 1;
  return {std::string(path.substr(0, folderEnd)), std::string(path.substr(at + 1))};
}

bool IsSignatureEntry(std::string_view path, std::string_view kind, std::string_view separators) {
  const TEntryPath parts = SplitEntryPath(path, separators);
  return AsciiLower(ExtractExtension(parts.fileName, "")) == kind &&
         AsciiUpper(parts.folder) == "META-INF";
}

bool ExtractSignatureEntry(TArchiveReader& reader, uint32_t index, std::string_view entryPath,
                           std::string_view separators, const std::string& scratchFolder,
                           TMemoryStream& buffer, TSignatureScratch& scratch) {
  TScratchFiles& files = scratch.files;
  int unusable = 0;
  const std::string folder = plat::ScratchFolderFor(scratchFolder, unusable);
  files = ScratchNames(folder, SplitEntryPath(entryPath, separators).fileName);
  buffer.Clear();
  reader.Extract(index, buffer);
  if (unusable) throw FileCreateError(files.signatureFile, unusable);
  if (!scratch.lock.Held())
    if (const int error = scratch.lock.Acquire(folder)) throw FileCreateError(files.signatureFile, error);
  if (buffer.Size() > 0) {
    buffer.SaveToFile(files.signatureFile);
    return true;
  }
  // A file left at this name by an earlier call (one stopped by a missing openssl.exe) is not
  // this package's entry: remove it, so the checks that follow see that none was saved.
  plat::DeleteFile(files.signatureFile);
  return false;
}

bool FingerprintSignatureFile(TSignatureScratch& scratch, const char* missingSignatureText,
                              std::string& md5Finger) {
  const TScratchFiles& files = scratch.files;
  // Both files must be there before openssl runs: the tool, then the signature file.
  if (!plat::FileExists(plat::ProgramFolder() + "/openssl.exe")) {
    scratch.lock.Release();
    ShowError("openssl.exe文件丢失，请重新安装本程序");
    return false;
  }
  if (!plat::FileExists(files.signatureFile)) {
    scratch.lock.Release();
    ShowError(missingSignatureText);
    return false;
  }
  // Convert the signature file into its certificate file. A certificate file left at this name
  // (by a failed deletion, or planted as a link) must neither be taken for this conversion's
  // output nor be written through.
  plat::DeleteFile(files.certificateFile);
  RunAndWait({plat::ProgramFolder() + "/openssl.exe", "pkcs7", "-inform", "DER", "-in",
              files.signatureFile, "-out", files.certificateFile, "-outform", "PEM", "-print_certs"},
             SW_HIDE);
  // Fingerprint the first certificate; standard output and error alike reach the text.
  if (plat::FileExists(files.certificateFile)) {
    const TOutputSink AppendOpensslOutput = [&md5Finger](const char* chunk) {
      AppendUtf8(md5Finger, chunk);
    };
    RunAndCapture("openssl", {"x509", "-noout", "-in", files.certificateFile, "-fingerprint", "-md5"},
                  AppendOpensslOutput);
  }
  // Delete both scratch files, whether or not the tool made the certificate file.
  plat::DeleteFile(files.signatureFile);
  plat::DeleteFile(files.certificateFile);
  scratch.lock.Release();
  // Keep the digits: the tool's line end and any other text it printed stay.
  md5Finger = ReplaceAll(ReplaceAll(md5Finger, ":", ""), "MD5 Fingerprint=", "");
  return true;
}
