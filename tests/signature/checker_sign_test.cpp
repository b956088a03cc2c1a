// The checker's GetApkMD5Sign through the bundle's openssl.exe and 7z.dll, on generated
// packages: the census cases, the several-files results and long form, the boxes and the
// scratch files. The shared entry fingerprint and what both programs promise alike have tests
// of their own.
#include "checker_sign.h"

#include "private_program_folder.h"
#include "recording_user.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

constexpr const char* kNoBox = "";
constexpr const char* kRsaBox = "获取RSA文件失败！";
constexpr const char* kDsaBox = "获取DSA文件失败！";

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
  const PrivateProgramFolder folder(kCompanions);
  RecordingUser user;
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result = kEarlierResult;
  GetApkMD5Sign(form, buffer, Package(c.package), result);
  EXPECT_EQ(result, Expected(c.certificates, c.several));
  EXPECT_EQ(form.longForm, c.several);
  ExpectErrorBoxes(user, c.box);
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Packages, CheckerSignTest, testing::ValuesIn(kCheckerCases),
                         [](const auto& info) { return std::string(info.param.package); });

}  // namespace
