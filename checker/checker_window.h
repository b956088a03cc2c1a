// The signature checker's main window TForm2 and the global Form2 that names it. The window
// implements TCheckerControls, through which the handlers and the fingerprint routine read and
// write its fields, its result label, its report area and its size.
#pragma once

#include "checker_controls.h"
#include "memory_stream.h"
#include "main_window.h"
#include "skin_button.h"
#include "skin_image_button.h"
#include "skin_switch_button.h"
#include "skin_url_button.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace checker {

class TForm2 : public skin::TMainWindow, public TCheckerControls {
 public:
  // The height of the caption bar: the client area is the outer size less this.
  static constexpr int TitleBarHeight = 30;

  // Creates the window hidden, runs FormCreate and places it in the middle of the desktop.
  TForm2();
  ~TForm2() override;

  // Short form, result label emptied and black, drops accepted, extraction buffer created.
  void FormCreate();
  // Frees the extraction buffer.
  void FormClose() override;
  void WMDropFiles(const std::vector<std::string>& files) override;

  TLabelColour ResultColour() const { return resultColour_; }

  // TCheckerControls
  std::string PathText() const override;
  void SetPathText(const std::string& text) override;
  std::string FingerprintText() const override;
  void SetFingerprintText(const std::string& text) override;
  std::string ReferenceText() const override;
  void SetReferenceText(const std::string& text) override;
  void SetResultText(const std::string& text) override;
  void SetResultColour(TLabelColour colour) override;
  bool SwitchOn() const override;
  std::string ReportText() const override;
  void SetReportText(const std::string& text) override;
  int WindowHeight() const override;
  void SetWindowSize(int width, int height) override;
  bool ClosePending() const override { return CloseWaiting(); }

  // The controls.
  QLabel* MlSkinLabel6;  // "文件路径"
  QLabel* MlSkinLabel1;  // "提示：支持多文件拖拽"
  QLineEdit* MlSkinEdit1;  // path field
  skin::TSkinImageButton* MlSkinImageButton1;  // open dialog
  skin::TSkinUrlButton* MlURLButton1;  // "打开"
  QLabel* MlSkinLabel2;  // "签名MD5"
  QPlainTextEdit* MlSkinEdit2;  // fingerprint field
  skin::TSkinImageButton* MlSkinImageButton2;  // copy
  skin::TSkinUrlButton* MlURLButton2;  // "复制"
  skin::TSkinSwitchButton* MlSkinSwitchButton1;  // reference switch
  QLabel* MlSkinLabel5;  // "作为对比签名"
  QLabel* MlSkinLabel3;  // "对比签名MD5"
  QLabel* MlSkinLabel4;  // result label
  QLineEdit* MlSkinEdit3;  // reference field
  skin::TSkinButton* MlSkinColorButton1;  // "比较"
  QPlainTextEdit* MlSkinMemoEx1;  // report area
  skin::TSkinButton* MlSkinColorButton2;  // "另存为"
  skin::TSkinButton* MlSkinColorButton3;  // "隐藏"

 private:
  void CreateControls();
  void ConnectHandlers();

  // The extraction buffer: created by FormCreate, freed by FormClose.
  std::unique_ptr<TMemoryStream> SharedMemStream;
  TLabelColour resultColour_ = TLabelColour::Black;
};

// The one window, set as its construction begins.
extern TForm2* Form2;

}  // namespace checker
