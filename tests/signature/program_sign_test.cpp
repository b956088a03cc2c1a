// What each program's GetApkMD5Sign must keep of its own around the shared entry fingerprint:
// a stop gives the empty result (never an earlier call's), the tool's text reaches the result,
// a missing openssl.exe stops the call with the current signature file left, and a package
// that is no ZIP archive raises the archive reader's error.
#include "apk_sign.h"
#include "app_error.h"
#include "archive_reader.h"
#include "checker_sign.h"
#include "memory_stream.h"
#include "private_program_folder.h"
#include "recording_user.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kOpensslBox = "box: openssl.exe文件丢失，请重新安装本程序\n";

std::string Fingerprint(const char* letters) {
  std::string text;
  for (const char* l = letters; *l; ++l) text += CertificateMd5(*l) + (letters[1] ? "\n\r\n" : "\n");
  return text;
}

class ProgramSignTest : public testing::TestWithParam<Program> {};

// A call that stops right after one that succeeded gives the empty text.
TEST_P(ProgramSignTest, StopAfterASuccessGivesTheEmptyText) {
  const struct {
    Program program;
    const char* first;
    const char* firstCertificates;
    const char* firstForm;
    const char* then;
  } kRuns[] = {
      {Program::Inspector, "one_rsa", "A", "", "empty_rsa"},
      {Program::Checker, "one_rsa", "A", "", "empty_rsa"},
      {Program::Checker, "two_rsa", "AB", "long form\n", "empty_dsa"},
  };
  for (const auto& run : kRuns) {
    if (run.program != GetParam()) continue;
    SCOPED_TRACE(run.first);
    const PrivateProgramFolder folder(kCompanions);
    RecordingUser user;
    TMemoryStream buffer;
    RecordingCheckerForm form;
    std::string result;
    const auto call = [&](const char* package) {
      if (run.program == Program::Inspector) inspector::GetApkMD5Sign(buffer, Package(package), folder.Path(), result);
      else checker::GetApkMD5Sign(form, buffer, Package(package), result);
    };
    call(run.first);
    ASSERT_EQ(result, Fingerprint(run.firstCertificates));
    call(run.then);
    EXPECT_EQ(result, "");
    ExpectErrorBoxes(user, "获取RSA文件失败！");
  }
}

TEST_P(ProgramSignTest, ToolErrorTextIsTheResultWithoutItsColons) {
  const PrivateProgramFolder folder(kCompanions);
  const std::string outcome = FingerprintOutcome(GetParam(), Package("nocert_rsa"), folder.Path());
  EXPECT_NE(outcome.find("Unable to load certificate"), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find(':'), std::string::npos) << outcome;
  EXPECT_EQ(outcome.find("box: "), std::string::npos) << outcome;
  EXPECT_EQ(folder.Files(), kCompanions);
}

TEST_P(ProgramSignTest, PackageThatIsNoZipRaisesTheReadersError) {
  std::string readersError;
  try {
    TArchiveReader reader;
    reader.Open(Package("not-a-zip"));
  } catch (const EAppError& error) {
    readersError = error.what();
  }
  ASSERT_NE(readersError, "");
  const PrivateProgramFolder folder(kCompanions);
  EXPECT_EQ(FingerprintOutcome(GetParam(), Package("not-a-zip"), folder.Path()), "raised: " + readersError + "\n");
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramSignTest, testing::Values(Program::Inspector, Program::Checker),
                         [](const auto& info) { return std::string(ProgramName(info.param)); });

// Without openssl.exe each program stops with the empty result, leaving the signature file of
// the entry it took first; the inspector checks the tool even without a signature entry, the
// checker not.
TEST(ProgramSignTest, MissingOpensslStopsWithTheCurrentSignatureFileLeft) {
  const struct {
    Program program;
    const char* package;
    const char* outcome;
    std::set<std::string> left;  // the folder afterwards
  } kCases[] = {
      {Program::Inspector, "one_rsa", kOpensslBox, {"7z.dll", "CERT.RSA"}},
      {Program::Inspector, "one_dsa", kOpensslBox, {"7z.dll", "CERT.DSA"}},
      {Program::Inspector, "unsigned", kOpensslBox, kWithoutOpenssl},
      {Program::Inspector, "empty_rsa", kOpensslBox, kWithoutOpenssl},
      {Program::Checker, "one_rsa", kOpensslBox, {"7z.dll", "CERT.RSA"}},
      {Program::Checker, "one_dsa", kOpensslBox, {"7z.dll", "CERT.DSA"}},
      {Program::Checker, "empty_rsa", kOpensslBox, kWithoutOpenssl},
      {Program::Checker, "three_rsa", "long form\nbox: openssl.exe文件丢失，请重新安装本程序\n", {"7z.dll", "ONE.RSA"}},
      {Program::Checker, "dsa_then_rsa", "long form\nbox: openssl.exe文件丢失，请重新安装本程序\n",
       {"7z.dll", "CERT.RSA"}},
      // without a signature entry the checker checks nothing and writes nothing
      {Program::Checker, "unsigned", "", kWithoutOpenssl},
      {Program::Checker, "elsewhere_only", "", kWithoutOpenssl},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(ProgramName(c.program)) + " " + c.package);
    const PrivateProgramFolder folder(kWithoutOpenssl);
    EXPECT_EQ(FingerprintOutcome(c.program, Package(c.package), folder.Path()), c.outcome);
    EXPECT_EQ(folder.Files(), c.left);
  }
}

}  // namespace
