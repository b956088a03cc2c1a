// The checker window's handlers.
#include "checker_handlers.h"

#include "ansi_codepage.h"
#include "file_ops.h"
#include "file_write.h"
#include "checker_sign.h"
#include "text.h"
#include "user_services.h"

namespace checker {

namespace {

// The extension as a file path has it: from the last "." of the last component on.
std::string PathExtension(const std::string& path) { return ExtractExtension(path, "/"); }

// Turns GetApkMD5Sign's output parameter into a return value, which is empty after a failed check
// or when the package has no signature entry.
std::string Fingerprint(TCheckerControls& form, TMemoryStream& buffer, const std::string& path) {
  std::string result;
  GetApkMD5Sign(form, buffer, path, result);
  return result;
}

// Appends three lines in order: the path, the fingerprint and the separator, even when the
// fingerprint is empty.
void AddToReport(TCheckerControls& form, const std::string& path, const std::string& fingerprint) {
  std::string report = form.ReportText();
  for (const std::string& entry : {path, fingerprint, std::string(kReportSeparator)})
    report = AddReportLine(report, entry);
  form.SetReportText(report);
}

}  // namespace

std::string AddReportLine(const std::string& report, const std::string& entry) {
  // Starting from "", the three entries give "p\nf\nsep\n". Starting from "x", which has no line
  // end, they give "x\np", then "x\np\nf", then "x\np\nf\nsep": each entry is joined by a leading
  // "\n" and no line end is left behind.
  if (report.empty() || report.back() == '\n') return report + entry + "\n";
  return report + "\n" + entry;
}

// For example, "a\r\nb\rc\n\nd" becomes "a\r\nb\r\nc\r\n\r\nd\r\n". A final "\n" adds no empty
// line, because only a non-empty remainder is written after the loop.
std::string ReportFileBytes(const std::string& report) {
  // A line ends at CR LF, a lone CR or a lone LF; every line is written with CR LF.
  std::string lines, line;
  for (size_t i = 0; i < report.size(); ++i) {
    const char c = report[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    lines += line + "\r\n";
    line.clear();
    if (c == '\r' && i + 1 < report.size() && report[i + 1] == '\n') ++i;
  }
  if (!line.empty()) lines += line + "\r\n";
  // The line ends are settled first, and then the whole text is converted to the code page.
  return plat::ToAnsiCodePage(lines);
}

void ShowApk(TCheckerControls& form, TMemoryStream& buffer, const std::string& path) {
  form.SetPathText(path);
  // The field never shows an earlier package's fingerprint beside this path, also when the
  // fingerprint routine ends with an error.
  form.SetFingerprintText("");
  // Any exception from the routine leaves the path set and the fingerprint field empty, and adds
  // nothing to the report.
  const std::string fingerprint = Fingerprint(form, buffer, path);
  form.SetFingerprintText(fingerprint);
  AddToReport(form, path, fingerprint);
}

void DropFiles(TCheckerControls& form, TMemoryStream& buffer, const std::vector<std::string>& paths) {
  if (paths.size() <= 1) {
    // A single file whose extension is not ".apk", in any letter case, returns here, before the
    // switch rule is applied.
    if (paths.empty() || AsciiLower(PathExtension(paths[0])) != ".apk") return;
    ShowApk(form, buffer, paths[0]);
  } else {
    form.SetWindowSize(kCheckerWidth, kLongHeight);
    form.SetReportText("");
    for (const std::string& path : paths) {
      if (AsciiLower(PathExtension(path)) != ".apk") continue;
      // Decided before the path is written, so that one value governs both writes. Only the first
      // package that finds both fields blank fills them, even if its fingerprint is empty, because
      // its path is then set.
      const bool fieldsBlank = IsBlank(form.PathText()) && IsBlank(form.FingerprintText());
      if (fieldsBlank) form.SetPathText(path);
      const std::string fingerprint = Fingerprint(form, buffer, path);
      if (fieldsBlank) form.SetFingerprintText(fingerprint);
      AddToReport(form, path, fingerprint);
    }
  }
  ApplySwitchRule(form);
}

void ApplySwitchRule(TCheckerControls& form) {
  if (form.SwitchOn()) {
    // With the switch on, the reference follows the fingerprint field. With it off, the reference
    // and the result text are emptied, and the result colour is kept.
    form.SetReferenceText(Trim(form.FingerprintText()));
  } else {
    form.SetReferenceText("");
    form.SetResultText("");
  }
}

void MlSkinImageButton1Click(TCheckerControls& form, TMemoryStream& buffer) {
  const auto chosen = plat::User().OpenFileDialog({"", "安卓安装文件(*.apk)|*.apk|全部文件|*.*", "", false});
  // A cancelled dialog or an empty choice does nothing.
  if (!chosen || chosen->empty()) return;
  const std::string& path = chosen->front();
  if (!plat::FileExists(path)) return;
  // Unlike a drop, the extension is compared as it stands here, so a path ending in ".APK" gets
  // the error box.
  if (PathExtension(path) != ".apk") {
    plat::User().MessageBox("请选择APK文件", "错误", plat::MsgIcon::Error, plat::MsgButtons::Ok, plat::MsgOwner::MainWindow);
    return;
  }
  ShowApk(form, buffer, path);
}

void MlSkinImageButton2Click(TCheckerControls& form) {
  const std::string text = form.FingerprintText();
  // A field that IsBlank judges blank puts the empty text on the clipboard instead of its
  // contents.
  plat::User().SetClipboardText(IsBlank(text) ? std::string() : text);
}

void MlURLButton1Click(TCheckerControls& form) {
  const std::string path = form.PathText();
  if (!IsBlank(path) && plat::FileExists(path)) plat::User().OpenWithDefaultHandler(path);
}

// The switch has taken its new state when the click arrives; it then acts as the switch rule.
void MlSkinSwitchButton1Click(TCheckerControls& form) { ApplySwitchRule(form); }

void MlSkinColorButton1Click(TCheckerControls& form) {
  const std::string reference = Trim(form.ReferenceText());
  // An empty reference leaves the earlier result and its colour as they are.
  if (reference.empty()) return;
  if (Trim(form.FingerprintText()) == reference) {
    form.SetResultText("匹配");
    form.SetResultColour(TLabelColour::Green);
  } else {
    form.SetResultText("不匹配");
    form.SetResultColour(TLabelColour::Red);
  }
}

void MlSkinColorButton2Click(TCheckerControls& form) {
  const auto chosen = plat::User().SaveFileDialog({"", "文本文件(*.txt)|*.txt|全部文件|*.*", "SignMd5CheckResult.txt", false});
  // Only a cancelled dialog skips the save; the report is written even when it is empty.
  if (!chosen) return;
  WriteChosenFile(*chosen, ReportFileBytes(form.ReportText()));
}

void MlSkinColorButton3Click(TCheckerControls& form) { form.SetWindowSize(kCheckerWidth, kShortHeight); }

void MlSkinNCImage1LMouseDown(TCheckerControls& form) {
  // Any height below the long form, the short one included, becomes long, and any other becomes
  // short: 273 goes to 548, and 548 goes to 273.
  form.SetWindowSize(kCheckerWidth, form.WindowHeight() < kLongHeight ? kLongHeight : kShortHeight);
}

}  // namespace checker
