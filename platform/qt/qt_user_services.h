// The user services on Qt Widgets: QMessageBox, QFileDialog, QClipboard and
// QDesktopServices. The program main installs one at start. At the session's end its boxes and
// dialogs give at once what their close button gives.
#pragma once

#include "user_services.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace plat {

class QtUserServices : public UserServices {
 public:
  // `mainWindow` gives the window that owns the boxes and dialogs marked MsgOwner::MainWindow;
  // it may give nullptr (before the window exists).
  explicit QtUserServices(std::function<QWidget*()> mainWindow);

  MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon, MsgButtons buttons,
                       MsgOwner owner) override;
  std::optional<std::vector<std::string>> OpenFileDialog(const FileDialogOptions& options) override;
  std::optional<std::string> SaveFileDialog(const FileDialogOptions& options) override;
  void SetClipboardText(const std::string& text) override;
  void OpenWithDefaultHandler(const std::string& pathOrUrl) override;

 private:
  std::function<QWidget*()> mainWindow_;
};

// The class library's filter "description|patterns|description|patterns" as Qt's name
// filters "description (patterns)". Patterns are separated by ";" there and by blanks here, and
// "*.*" (every file on Windows) becomes "*". A description that already ends with its patterns
// in parentheses is kept as it is.
QStringList QtNameFilters(const std::string& filter);

// The address QDesktopServices opens: an absolute path as a file URL, anything else as a URL.
QUrl DefaultHandlerUrl(const std::string& pathOrUrl);

}  // namespace plat
