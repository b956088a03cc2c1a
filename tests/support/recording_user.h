// A recorder in place of the user services: it keeps every message box, answers with queued
// results (OK when none is queued), and records clipboard, dialogs and opened addresses.
#pragma once

#include "user_services.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Constructing it installs this object as the user services through plat::SetUserServices, and
// destroying it sets them to nullptr, so a test's recording lasts exactly as long as the object.
class RecordingUser : public plat::UserServices {
 public:
  struct Box {
    std::string text, caption;
    plat::MsgIcon icon;
    plat::MsgButtons buttons;
    plat::MsgOwner owner;
  };

  RecordingUser() { plat::SetUserServices(this); }
  ~RecordingUser() override { plat::SetUserServices(nullptr); }

  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    boxes.push_back({text, caption, icon, buttons, owner});
    // Queued answers are used front first, one for each box: {Cancel, Ok} gives Cancel to the
    // first box and Ok to the second, and every box after those gets Ok.
    if (answers.empty()) return plat::MsgResult::Ok;
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<std::vector<std::string>> OpenFileDialog(const plat::FileDialogOptions& options) override {
    openDialogs.push_back(options);
    // Every call returns the same openChoice, which is nullopt unless a test sets it; saveChoice
    // works the same way for save dialogs.
    return openChoice;
  }
  std::optional<std::string> SaveFileDialog(const plat::FileDialogOptions& options) override {
    saveDialogs.push_back(options);
    return saveChoice;
  }
  // Only the latest text is kept; nullopt means nothing was ever set.
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  void OpenWithDefaultHandler(const std::string& pathOrUrl) override { opened.push_back(pathOrUrl); }

  // The fields are public so that a test can queue answers and read what was recorded directly.
  std::vector<Box> boxes;
  std::deque<plat::MsgResult> answers;
  std::vector<plat::FileDialogOptions> openDialogs, saveDialogs;
  std::optional<std::vector<std::string>> openChoice;
  std::optional<std::string> saveChoice;
  std::optional<std::string> clipboard;
  std::vector<std::string> opened;
};
