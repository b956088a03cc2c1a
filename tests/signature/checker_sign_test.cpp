// The checker's GetApkMD5Sign through the bundle's openssl.exe and 7z.dll, on generated
// packages: the census cases, the several-files results, the stops and the scratch files.
#include "checker_sign.h"

#include "app_error.h"
#include "recording_user.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

constexpr const char* kNoBox = "";
constexpr const char* kRsaBox = "获取RSA文件失败！";
constexpr const char* kDsaBox = "获取DSA文件失败！";
constexpr const char* kOpensslBox = "openssl.exe文件丢失，请重新安装本程序";

// The result for the certificates `letters`: one fingerprint with openssl's line end, or, in
// the several-files cases, each of them followed by CR LF.
std::string Expected(const char* letters, bool several) {
  std::string text;
  for (const char* l = letters; *l; ++l) text += CertificateMd5(*l) + (several ? "\n\r\n" : "\n");
  return text;
}

struct CheckerCase {
  const char* package;
  const char* certificates;  // letters of the fingerprinted certificates, in result order
  bool several;              // a several-files case: long form, CR LF after each item
  const char* box;
};

const CheckerCase kCheckerCases[] = {
    // one entry or none
    {"one_rsa", "A", false, kNoBox},
    {"one_dsa", "B", false, kNoBox},
    {"lower_case", "B", false, kNoBox},
    {"rsa_and_sub", "A", false, kNoBox},
    {"unsigned", "", false, kNoBox},
    {"elsewhere_only", "", false, kNoBox},
    {"empty_rsa", "", false, kRsaBox},
    {"empty_dsa", "", false, kRsaBox},
    {"garbage_rsa", "", false, kNoBox},
    // several entries
    {"two_rsa", "AB", true, kNoBox},
    {"three_rsa", "BAB", true, kNoBox},
    {"two_rsa_sub_root", "BA", true, kNoBox},
    {"dsa_then_rsa", "AB", true, kNoBox},
    {"rsa_then_dsa", "AB", true, kNoBox},
    {"two_dsa", "BA", true, kNoBox},
    {"garbage_then_rsa", "A", true, kNoBox},
    {"all_garbage", "", true, kNoBox},
    {"empty_rsa_and_dsa", "", true, kRsaBox},
    {"three_rsa_second_empty", "", true, kRsaBox},
    {"two_dsa_one_empty", "", true, kRsaBox},
    {"rsa_and_empty_dsa", "", true, kDsaBox},
};

void PrintTo(const CheckerCase& c, std::ostream* os) { *os << c.package; }

class CheckerSignTest : public testing::TestWithParam<CheckerCase> {};

TEST_P(CheckerSignTest, FingerprintsByTheCensusCase) {
  const CheckerCase& c = GetParam();
  ProgramFolderScope folder;
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result = "left from an earlier call";
  GetApkMD5Sign(form, buffer, Package(c.package), result);
  EXPECT_EQ(result, Expected(c.certificates, c.several));
  EXPECT_EQ(form.longForms, c.several ? 1 : 0);
  ExpectErrorBoxes(user, c.box);
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Packages, CheckerSignTest, testing::ValuesIn(kCheckerCases),
                         [](const auto& info) { return std::string(info.param.package); });

TEST(CheckerSignTest, ToolErrorTextIsTheResultWithoutItsColons) {
  ProgramFolderScope folder;
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(form, buffer, Package("nocert_rsa"), result);
  EXPECT_NE(result.find("Unable to load certificate"), std::string::npos) << result;
  EXPECT_EQ(result.find(':'), std::string::npos) << result;
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

struct MissingOpensslCase {
  const char* package;
  bool several;
  const char* box;
  std::set<std::string> left;  // the folder afterwards
};

TEST(CheckerSignTest, MissingOpensslStopsWithTheCurrentSignatureFileLeft) {
  const MissingOpensslCase cases[] = {
      {"one_rsa", false, kOpensslBox, {"7z.dll", "CERT.RSA"}},
      {"one_dsa", false, kOpensslBox, {"7z.dll", "CERT.DSA"}},
      {"empty_rsa", false, kOpensslBox, {"7z.dll"}},
      {"three_rsa", true, kOpensslBox, {"7z.dll", "ONE.RSA"}},
      {"dsa_then_rsa", true, kOpensslBox, {"7z.dll", "CERT.RSA"}},
      // without a signature entry nothing is checked and nothing written
      {"unsigned", false, kNoBox, {"7z.dll"}},
      {"elsewhere_only", false, kNoBox, {"7z.dll"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    ProgramFolderScope folder(false);
    RecordingUser user;
    RecordingCheckerForm form;
    TMemoryStream buffer;
    std::string result = "left from an earlier call";
    GetApkMD5Sign(form, buffer, Package(c.package), result);
    EXPECT_EQ(result, "");
    EXPECT_EQ(form.longForms, c.several ? 1 : 0);
    ExpectErrorBoxes(user, c.box);
    EXPECT_EQ(folder.Files(), c.left);
  }
}

TEST(CheckerSignTest, StopAfterASuccessGivesTheEmptyText) {
  ProgramFolderScope folder;
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(form, buffer, Package("two_rsa"), result);
  ASSERT_EQ(result, Expected("AB", true));
  GetApkMD5Sign(form, buffer, Package("empty_dsa"), result);
  EXPECT_EQ(result, "");
  ExpectErrorBoxes(user, kRsaBox);
}

// A signature file left behind by a call that found no openssl.exe is not taken for the entry
// of a later package whose entry of that name gives no bytes.
TEST(CheckerSignTest, LeftoverSignatureFileIsNotTakenForAnEmptyEntry) {
  ProgramFolderScope folder(false);
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(form, buffer, Package("one_rsa"), result);
  ASSERT_TRUE(folder.Files().count("CERT.RSA"));
  folder.AddOpenssl();
  user.boxes.clear();
  GetApkMD5Sign(form, buffer, Package("empty_rsa"), result);
  EXPECT_EQ(result, "");
  ExpectErrorBoxes(user, kRsaBox);
  EXPECT_EQ(folder.Files(), kCompanions);
}

TEST(CheckerSignTest, PackageThatIsNoZipRaisesTheReadersError) {
  ProgramFolderScope folder;
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result;
  EXPECT_THROW(GetApkMD5Sign(form, buffer, Package("not-a-zip"), result), EAppError);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(form.longForms, 0);
  EXPECT_EQ(folder.Files(), kCompanions);
}

}  // namespace
