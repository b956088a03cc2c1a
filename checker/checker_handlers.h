// The handlers of the checker window, apart from the widgets: showing an APK, the drops, the
// switch rule, open, compare, copy, open with the default program, save, and the two heights.
// Errors of the fingerprint routine pass out to the handler boundary.
#pragma once

#include "checker_controls.h"
#include "memory_stream.h"

#include <string>
#include <vector>

namespace checker {

inline constexpr const char* kReportSeparator =
    "------------------------------------------------------------------------------------------";

// Adds `entry` to `report` as a new last line (the report's own line breaks are "\n").
std::string AddReportLine(const std::string& report, const std::string& entry);

// The report as saved: every line followed by CR LF, in the locale's character set.
std::string ReportFileBytes(const std::string& report);

// Path field, fingerprint field and the three report entries for one APK.
void ShowApk(TCheckerControls& form, TMemoryStream& buffer, const std::string& path);

// WMDropFiles: the one-file path or the several-files path, then the switch rule. A close that
// waits for the drop's end lets the several-files path start no further file.
void DropFiles(TCheckerControls& form, TMemoryStream& buffer, const std::vector<std::string>& paths);

void ApplySwitchRule(TCheckerControls& form);

void MlSkinImageButton1Click(TCheckerControls& form, TMemoryStream& buffer);  // open dialog
void MlSkinImageButton2Click(TCheckerControls& form);                         // copy
void MlURLButton1Click(TCheckerControls& form);                               // open the APK
void MlSkinSwitchButton1Click(TCheckerControls& form);                        // reference switch
void MlSkinColorButton1Click(TCheckerControls& form);                         // compare
void MlSkinColorButton2Click(TCheckerControls& form);                         // save the report
void MlSkinColorButton3Click(TCheckerControls& form);                         // short form
void MlSkinNCImage1LMouseDown(TCheckerControls& form);                        // toggle the height

}  // namespace checker
