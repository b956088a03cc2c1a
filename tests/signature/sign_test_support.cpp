// The program folder of a test, the generated packages and their certificates, and the check
// of the routines' message boxes.
#include "sign_test_support.h"

#include "apk_sign.h"
#include "checker_sign.h"
#include "program_folder_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <map>
#include <stdexcept>
#include <unistd.h>

using namespace checker;

namespace fs = std::filesystem;

ProgramFolderScope::ProgramFolderScope(bool withOpenssl) {
  static std::atomic<int> serial{0};
  path_ = std::string(TESTBIN_DIR) + "/signature-scratch-" + std::to_string(getpid()) + "-" +
          std::to_string(serial++);
  fs::remove_all(path_);
  fs::create_directory(path_);
  fs::copy_file(std::string(TESTBIN_DIR) + "/7z.dll", path_ + "/7z.dll");
  if (withOpenssl) AddOpenssl();
  plat::testing::OverrideProgramFolder(path_);
}

ProgramFolderScope::~ProgramFolderScope() {
  plat::testing::OverrideProgramFolder("");
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ProgramFolderScope::AddOpenssl() const {
  fs::copy_file(std::string(TESTBIN_DIR) + "/openssl.exe", path_ + "/openssl.exe");
}

std::set<std::string> ProgramFolderScope::Files() const {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) names.insert(entry.path().filename());
  return names;
}

std::string Package(const std::string& name) { return std::string(SIGNED_ZIPS) + "/" + name + ".apk"; }

std::string CertificateMd5(char letter) {
  static const std::map<char, std::string> digests = [] {
    std::map<char, std::string> read;
    std::ifstream in(std::string(SIGNED_ZIPS) + "/certs.txt");
    char key;
    std::string digest;
    while (in >> key >> digest) read[key] = digest;
    return read;
  }();
  const auto it = digests.find(letter);
  if (it == digests.end() || it->second.size() != 32) throw std::runtime_error("no certificate digest");
  return it->second;
}

void ExpectErrorBoxes(const RecordingUser& user, const char* text) {
  if (!*text) {
    EXPECT_TRUE(user.boxes.empty()) << user.boxes.front().text;
    return;
  }
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, text);
  EXPECT_EQ(user.boxes[0].caption, "错误");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::Ok);
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::None);
}

std::string FingerprintOutcome(Program program, const std::string& apk, const std::string& scratchFolder) {
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  if (program == Program::Inspector) {
    inspector::GetApkMD5Sign(buffer, apk, scratchFolder, result);
  } else {
    RecordingCheckerForm form;
    checker::GetApkMD5Sign(form, buffer, apk, result);
  }
  for (const RecordingUser::Box& box : user.boxes) result += "box: " + box.text + "\n";
  return result;
}
