// What the inspector window tests share: a program folder of each test process's own (the
// fingerprint writes its scratch files there, and tests run side by side), windows that live
// until the test program ends (their file-digest threads report to them), a recorder that also writes every box and clipboard
// text to standard error (where a death test sees what its child showed before it ended),
// scratch folders, and the fixture packages with their facts.
#pragma once

#include "app_error.h"
#include "application.h"
#include "file_digest.h"
#include "fixture_facts.h"
#include "inspector_window.h"
#include "program_folder.h"
#include "private_program_folder.h"
#include "program_folder_testing.h"
#include "recording_user.h"
#include "scratch_folder.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace window_test {

// Creates the window as the program main does (hidden, FormCreate run) and keeps it until the
// test program ends, when the digest threads have been stopped first.
inspector::TForm2& NewWindow(std::vector<std::string> params = {});

inline const char* IconName(plat::MsgIcon icon) {
  switch (icon) {
    case plat::MsgIcon::Error: return "Error";
    case plat::MsgIcon::Warning: return "Warning";
    case plat::MsgIcon::Information: return "Information";
  }
  return "?";
}

class EchoingUser : public RecordingUser {
 public:
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    std::fprintf(stderr, "BOX caption=%s icon=%s owner=%s window=%s text=%s\n", caption.c_str(), IconName(icon),
                 owner == plat::MsgOwner::None ? "none" : "main",
                 inspector::Form2 && inspector::Form2->isVisible() ? "shown" : "hidden", text.c_str());
    return RecordingUser::MessageBox(text, caption, icon, buttons, owner);
  }
  void SetClipboardText(const std::string& text) override {
    std::fprintf(stderr, "CLIPBOARD=[%s]\n", text.c_str());
    RecordingUser::SetClipboardText(text);
  }
};

// Points ProgramFolder() at `folder` while it lives.
class ProgramFolderOverride {
 public:
  explicit ProgramFolderOverride(const std::string& folder) : previous_(plat::ProgramFolder()) {
    plat::testing::OverrideProgramFolder(folder);
  }
  ~ProgramFolderOverride() { plat::testing::OverrideProgramFolder(previous_); }

 private:
  const std::string previous_;
};

// A small PNG picture.
inline std::string PngBytes() {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

// Runs the posted calls and timers that are due (a drop is handled after it has completed).
inline void ProcessEvents() {
  QApplication::processEvents();
  QApplication::processEvents();
}

}  // namespace window_test
