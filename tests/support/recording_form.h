// A recorder in place of the inspector window: it keeps what the routines write into the
// controls. Pictures are "decoded" by the PNG signature and header size fields only (tests of
// other image formats use the real window); posted GUI calls wait until the test runs them.
#pragma once

#include "app_error.h"
#include "inspector_form.h"

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class RecordingForm : public inspector::TInspectorForm {
 public:
  void SetEditText(inspector::TEdit edit, const std::string& text) override { edits[edit] = text; }
  std::string EditText(inspector::TEdit edit) const override {
    const auto it = edits.find(edit);
    return it == edits.end() ? std::string() : it->second;
  }
  void SetLabel10(const std::string& text) override { label10 = text; }
  std::string Label10() const override { return label10; }
  void HidePlaceholder() override { placeholderHidden = true; }
  void ClearPermissionList() override { permissions.clear(); }
  void AddPermissionLine(const std::string& line) override { permissions.push_back(line); }

  void ClearPicture() override { picture.clear(); width = height = 0; }
  void AssignPicture(std::string_view bytes) override {
    ClearPicture();
    if (!PngSize(bytes)) throw EAppError("Invalid image");
    picture = std::string(bytes);
  }
  bool PictureEmpty() const override { return picture.empty(); }
  int PictureWidth() const override { return width; }
  int PictureHeight() const override { return height; }
  std::string PictureBytes() const override { return picture; }
  // What the user sees at each repaint: the edits' texts and whether the picture is empty.
  struct Painted {
    std::map<inspector::TEdit, std::string> edits;
    bool pictureEmpty;
  };
  void RepaintNow() override { paints.push_back({edits, picture.empty()}); }

  void PostToGui(std::function<void()> call) override {
    std::lock_guard lock(mutex);
    posted.push_back(std::move(call));
  }
  bool ClosePending() const override { return false; }
  // Runs the calls posted so far, as the GUI thread would; returns how many ran.
  int RunPosted() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard lock(mutex);
      calls.swap(posted);
    }
    for (auto& call : calls) call();
    return static_cast<int>(calls.size());
  }

  // Sets a picture directly, as an inspection would have left it.
  void SetPicture(std::string bytes) { picture = std::move(bytes); }

  std::map<inspector::TEdit, std::string> edits;
  std::string label10;
  std::vector<std::string> permissions;
  std::string picture;
  int width = 0, height = 0;
  std::vector<Painted> paints;
  bool placeholderHidden = false;

 private:
  bool PngSize(std::string_view b) {
    if (b.size() < 24 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n") return false;
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
             (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    return true;
  }
  std::mutex mutex;
  std::deque<std::function<void()>> posted;
};
