// What the checker window tests share: a window made as the program main makes it, with a
// recorder in place of boxes, dialogs and clipboard; drops as the desktop sends them; scratch
// files; and the fingerprint texts and report entries that the fixture facts call for.
#pragma once

#include "checker_window.h"
#include "application.h"
#include "fixture_facts.h"
#include "private_program_folder.h"
#include "recording_user.h"
#include "scratch_folder.h"
#include "read_file.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace checker_test {

inline const std::string kSeparator(90, '-');

// The MD5s of the certificates that the checker fingerprints for a fixture package, in its
// order: the ".rsa" entries directly in "META-INF" (folder compared upper-cased, extension
// lower-cased), then the ".dsa" ones, each kind in archive order.
inline std::vector<std::string> CheckerMd5s(const std::string& file) {
  const nlohmann::json facts = FixtureFacts(file);
  std::vector<std::string> rsa, dsa;
  for (const auto& entry : facts.at("signature_entries")) {
    const std::string path = entry.at("path");
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) continue;
    std::string folder = path.substr(0, slash), extension;
    for (char& c : folder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const size_t dot = path.rfind('.');
    if (folder != "META-INF" || dot == std::string::npos || dot < slash) continue;
    for (char c : path.substr(dot)) extension += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension == ".rsa") rsa.push_back(entry.at("cert_md5"));
    if (extension == ".dsa") dsa.push_back(entry.at("cert_md5"));
  }
  rsa.insert(rsa.end(), dsa.begin(), dsa.end());
  return rsa;
}

// The fingerprint field's text for a fixture: one fingerprint with openssl's line end, or for
// several signature files each one followed by a line break of its own.
inline std::string FieldText(const std::string& file) {
  const std::vector<std::string> md5s = CheckerMd5s(file);
  std::string text;
  for (const std::string& md5 : md5s) text += md5 + (md5s.size() > 1 ? "\n\n" : "\n");
  return text;
}

// The report lines of one APK as the window holds them: path, fingerprint text, separator.
inline std::string ReportEntry(const std::string& path, const std::string& fieldText) {
  return path + "\n" + fieldText + "\n" + kSeparator + "\n";
}

inline std::unique_ptr<QMimeData> LocalFiles(const std::vector<std::string>& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  data->setUrls(urls);
  return data;
}

// Drops `paths` on the window as the desktop does; returns whether the window took the drop.
// The window handles it once the drop has completed, here before this returns.
inline bool Drop(QWidget& window, const std::vector<std::string>& paths) {
  const auto data = LocalFiles(paths);
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  QApplication::processEvents();
  return enter.isAccepted() && drop.isAccepted();
}

// A fresh window with a recorder, as the program main makes it (title set first).
class CheckerWindowTest : public ::testing::Test {
 protected:
  CheckerWindowTest() {
    plat::SetApplicationTitle("Sorquel V1.0");
    window = std::make_unique<checker::TForm2>();
    window->show();
  }
  ~CheckerWindowTest() override { window.reset(); }

  checker::TForm2& Window() { return *window; }

  PrivateProgramFolder programFolder;
  RecordingUser user;
  std::unique_ptr<checker::TForm2> window;
  ScratchFolder scratch;
};

}  // namespace checker_test
