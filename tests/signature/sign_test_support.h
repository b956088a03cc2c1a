// What the signature tests share: the companions of the fingerprint routines' program folder
// (which doubles as the scratch folder), the generated packages and their certificates' MD5s,
// a recorder in place of the checker window, and one call of either program's routine as the
// user sees it.
#pragma once

#include "checker_form.h"
#include "recording_user.h"

#include <ostream>
#include <set>
#include <string>

// What the program folder holds for the fingerprint routines, and what it holds again after a
// routine that leaves no scratch file.
inline const std::set<std::string> kCompanions = {"7z.dll", "openssl.exe"};
// The same folder without openssl.exe.
inline const std::set<std::string> kWithoutOpenssl = {"7z.dll"};

// A package that the build generated.
std::string Package(const std::string& name);
// The MD5 of certificate "A" or "B", 32 upper-case digits.
std::string CertificateMd5(char letter);

// No message box when `text` is empty; otherwise exactly one: `text`, caption "错误", the error
// icon, OK, no owner window.
void ExpectErrorBoxes(const RecordingUser& user, const char* text);

// The checker window as its fingerprint routine leaves it: in its short form, or in its long
// form (the report shown) once the routine asked for it.
class RecordingCheckerForm : public checker::TCheckerForm {
 public:
  void ShowLongForm() override { longForm = true; }
  bool longForm = false;
};

// The two programs' fingerprint routines.
enum class Program { Inspector, Checker };
const char* ProgramName(Program program);
void PrintTo(Program program, std::ostream* os);

// The text that a result parameter holds from an earlier call when a routine begins.
inline constexpr const char* kEarlierResult = "left from an earlier call";

// Runs `program`'s GetApkMD5Sign on `apk` (the inspector with `scratchFolder`, the checker in
// its program folder) with recorders of its own and a result parameter that holds
// kEarlierResult. Gives what the user is left with: the result, or "raised: <text>" for an
// EAppError that the routine let out; then "long form" when the checker window took its long
// form; then a line "box: <text>" for each message box.
std::string FingerprintOutcome(Program program, const std::string& apk, const std::string& scratchFolder);
