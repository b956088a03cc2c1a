// What the checker's handlers see of the window: its fields, the result label, the switch, the
// report area and the window's size. The Qt window implements it; tests use a recorder.
// Texts are UTF-8; line breaks inside the report and the fingerprint field are "\n".
#pragma once

#include "checker_form.h"

#include <string>

namespace checker {

enum class TLabelColour { Black, Green, Red };

inline constexpr int kCheckerWidth = 485;
inline constexpr int kShortHeight = 273;
inline constexpr int kLongHeight = 548;

class TCheckerControls : public TCheckerForm {
 public:
  // MlSkinEdit1, the path field (read-only).
  virtual std::string PathText() const = 0;
  virtual void SetPathText(const std::string& text) = 0;
  // MlSkinEdit2, the fingerprint field.
  virtual std::string FingerprintText() const = 0;
  virtual void SetFingerprintText(const std::string& text) = 0;
  // MlSkinEdit3, the reference field.
  virtual std::string ReferenceText() const = 0;
  virtual void SetReferenceText(const std::string& text) = 0;
  // MlSkinLabel4, the result label: text and font colour are set apart.
  virtual void SetResultText(const std::string& text) = 0;
  virtual void SetResultColour(TLabelColour colour) = 0;
  // MlSkinSwitchButton1.
  virtual bool SwitchOn() const = 0;
  // MlSkinMemoEx1, the report area.
  virtual std::string ReportText() const = 0;
  virtual void SetReportText(const std::string& text) = 0;
  // The outer size of the window.
  virtual int WindowHeight() const = 0;
  virtual void SetWindowSize(int width, int height) = 0;
  // Whether the window's close waits for the running handler: a drop starts no further file.
  virtual bool ClosePending() const = 0;

  void ShowLongForm() override { SetWindowSize(kCheckerWidth, kLongHeight); }
};

}  // namespace checker
