// The services that a person answers or sees outside the program logic: message boxes, file
// dialogs, the clipboard and opening a file or an address with its default handler. The window
// installs the Qt implementation at start; tests install a recorder in its place.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class MsgIcon { Error, Warning, Information };
enum class MsgButtons { Ok, OkCancel };
enum class MsgResult { Ok, Cancel };
// A box owned by the main window blocks it; a box without owner leaves it enabled.
enum class MsgOwner { None, MainWindow };

struct FileDialogOptions {
  std::string title;
  // As the class library writes it: "description|patterns|description|patterns", the first
  // pair selected, for example "文本文件(*.txt)|*.txt|全部文件|*.*".
  std::string filter;
  std::string initialName;  // save dialogs only
  bool multiSelect = false;
};

class UserServices {
 public:
  virtual ~UserServices() = default;
  // All texts are UTF-8.
  virtual MsgResult MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                               MsgButtons buttons, MsgOwner owner) = 0;
  // The chosen paths, or nothing when the user cancelled.
  virtual std::optional<std::vector<std::string>> OpenFileDialog(const FileDialogOptions& options) = 0;
  virtual std::optional<std::string> SaveFileDialog(const FileDialogOptions& options) = 0;
  virtual void SetClipboardText(const std::string& text) = 0;
  // A file path or an absolute URL, opened with the desktop's default handler.
  virtual void OpenWithDefaultHandler(const std::string& pathOrUrl) = 0;
};

// The services in use. Calling it before SetUserServices is a programming error.
UserServices& User();
void SetUserServices(UserServices* services);

}  // namespace plat
