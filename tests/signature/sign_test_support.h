// What the signature tests share: a program folder of the test's own (copies of the
// bundle's 7z.dll and, unless left out, openssl.exe) that doubles as the scratch folder, the
// generated packages and their certificates' MD5s, and a recorder in place of the checker window.
#pragma once

#include "checker_form.h"
#include "recording_user.h"

#include <filesystem>
#include <set>
#include <string>

// Makes a fresh folder beside the test binary, points the program folder at it and restores
// the real one when destroyed.
class ProgramFolderScope {
 public:
  explicit ProgramFolderScope(bool withOpenssl = true);
  ~ProgramFolderScope();
  ProgramFolderScope(const ProgramFolderScope&) = delete;
  ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

  const std::string& Path() const { return path_; }
  void AddOpenssl() const;
  // The names of the files in the folder.
  std::set<std::string> Files() const;

 private:
  std::string path_;
};

// What a full program folder holds before and after a routine that leaves no scratch file.
inline const std::set<std::string> kCompanions = {"7z.dll", "openssl.exe"};

// A package that the build generated.
std::string Package(const std::string& name);
// The MD5 of certificate "A" or "B", 32 upper-case digits.
std::string CertificateMd5(char letter);

// No message box when `text` is empty; otherwise exactly one: `text`, caption "错误", the error
// icon, OK, no owner window.
void ExpectErrorBoxes(const RecordingUser& user, const char* text);

class RecordingCheckerForm : public checker::TCheckerForm {
 public:
  void ShowLongForm() override { ++longForms; }
  int longForms = 0;
};

// The two programs' fingerprint routines.
enum class Program { Inspector, Checker };
// Runs `program`'s GetApkMD5Sign on `apk` (the inspector with `scratchFolder`, the checker in
// its program folder) with recorders of its own; gives the result, then a line "box: <text>"
// for each message box.
std::string FingerprintOutcome(Program program, const std::string& apk, const std::string& scratchFolder);
