// The generated packages and their certificates, the check of the routines' message boxes and
// one call of either program's routine.
#include "sign_test_support.h"

#include "apk_sign.h"
#include "app_error.h"
#include "checker_sign.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <stdexcept>

std::string Package(const std::string& name) { return std::string(SIGNED_ZIPS) + "/" + name + ".apk"; }

// The map is filled once, on the first call, from certs.txt read as whitespace-separated pairs of
// letter and digest; a repeated letter keeps its last digest, and reading stops at the first pair
// that fails to parse.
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
  // A letter that is absent, or a digest that is not 32 characters long, throws rather than
  // handing a test a value to compare against.
  if (it == digests.end() || it->second.size() != 32) throw std::runtime_error("no certificate digest");
  return it->second;
}

void ExpectErrorBoxes(const RecordingUser& user, const char* text) {
  if (!*text) {
    // GoogleTest builds the streamed message only when the expectation fails, so front() is
    // reached only when a box exists.
    EXPECT_TRUE(user.boxes.empty()) << user.boxes.front().text;
    return;
  }
  // ASSERT returns on a mismatch, so boxes[0] below is never read from an empty list.
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, text);
  EXPECT_EQ(user.boxes[0].caption, "错误");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::Ok);
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::None);
}

const char* ProgramName(Program program) { return program == Program::Inspector ? "inspector" : "checker"; }
void PrintTo(Program program, std::ostream* os) { *os << ProgramName(program); }

std::string FingerprintOutcome(Program program, const std::string& apk, const std::string& scratchFolder) {
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result = kEarlierResult;
  std::string outcome;
  try {
    if (program == Program::Inspector) inspector::GetApkMD5Sign(buffer, apk, scratchFolder, result);
    else checker::GetApkMD5Sign(form, buffer, apk, result);
    // When the routine raises, the result it reached is dropped and only the error text is kept.
    outcome = result;
  } catch (const EAppError& error) {
    outcome = std::string("raised: ") + error.what() + "\n";
  }
  if (form.longForm) outcome += "long form\n";
  for (const RecordingUser::Box& box : user.boxes) outcome += "box: " + box.text + "\n";
  return outcome;
}
