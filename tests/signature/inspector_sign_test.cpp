// The inspector's GetApkMD5Sign through the bundle's openssl.exe and 7z.dll, on generated
// packages: which entry it fingerprints, its messages, its result and its scratch folder. The
// shared entry fingerprint and what both programs promise alike have tests of their own.
#include "apk_sign.h"

#include "private_program_folder.h"
#include "recording_user.h"
#include "scratch_folder.h"
#include "sign_test_support.h"

#include <filesystem>
#include <set>
#include <gtest/gtest.h>

using namespace checker;
using namespace inspector;

namespace {

constexpr const char* kNoBox = "";
constexpr const char* kRsaBox = "获取RSA文件失败！";

std::string Fingerprint(const char* letters) {
  return *letters ? CertificateMd5(letters[0]) + "\n" : std::string();
}

struct InspectorCase {
  const char* package;
  const char* certificate;  // the letter of the fingerprinted certificate, "" for the empty result
  const char* box;
};

const InspectorCase kInspectorCases[] = {
    {"one_rsa", "A", kNoBox},
    {"one_dsa", "B", kNoBox},
    {"lower_case", "B", kNoBox},
    {"rsa_and_sub", "A", kNoBox},
    {"two_rsa", "A", kNoBox},
    {"three_rsa", "B", kNoBox},
    {"two_rsa_sub_root", "B", kNoBox},
    {"dsa_then_rsa", "A", kNoBox},
    {"rsa_then_dsa", "A", kNoBox},
    {"two_dsa", "B", kNoBox},
    {"empty_rsa_and_dsa", "B", kNoBox},
    {"three_rsa_second_empty", "A", kNoBox},
    {"rsa_and_empty_dsa", "A", kNoBox},
    {"unsigned", "", kRsaBox},
    {"elsewhere_only", "", kRsaBox},
    {"empty_rsa", "", kRsaBox},
    {"empty_dsa", "", kRsaBox},
    {"two_dsa_one_empty", "A", kNoBox},
    {"garbage_rsa", "", kNoBox},
    {"garbage_then_rsa", "", kNoBox},
};

void PrintTo(const InspectorCase& c, std::ostream* os) { *os << c.package; }

class InspectorSignTest : public testing::TestWithParam<InspectorCase> {};

TEST_P(InspectorSignTest, FingerprintsTheFirstRsaElseTheFirstDsaEntry) {
  const InspectorCase& c = GetParam();
  const PrivateProgramFolder folder(kCompanions);
  RecordingUser user;
  TMemoryStream buffer;
  std::string result = kEarlierResult;
  GetApkMD5Sign(buffer, Package(c.package), folder.Path(), result);
  EXPECT_EQ(result, Fingerprint(c.certificate));
  ExpectErrorBoxes(user, c.box);
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Packages, InspectorSignTest, testing::ValuesIn(kInspectorCases),
                         [](const auto& info) { return std::string(info.param.package); });

// A signature file left behind by a call that found no openssl.exe is removed when the ".rsa"
// entry of that name gives no bytes, so the ".dsa" pass still runs.
TEST(InspectorSignTest, LeftoverSignatureFileDoesNotKeepTheDsaPassAway) {
  const PrivateProgramFolder folder(kWithoutOpenssl);
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(buffer, Package("one_rsa"), folder.Path(), result);
  ASSERT_TRUE(folder.Files().count("CERT.RSA"));
  folder.Add("openssl.exe");
  user.boxes.clear();
  GetApkMD5Sign(buffer, Package("empty_rsa_and_dsa"), folder.Path(), result);
  EXPECT_EQ(result, Fingerprint("B"));
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

// The scratch files go to the scratch folder that the caller names; openssl.exe is looked for
// in the program folder.
TEST(InspectorSignTest, ScratchFilesGoToTheFolderItIsGiven) {
  const struct {
    std::set<std::string> companions;
    std::string outcome;
    std::set<std::string> scratchLeft;
  } cases[] = {
      {kCompanions, Fingerprint("A"), {}},
      {kWithoutOpenssl, "box: openssl.exe文件丢失，请重新安装本程序\n", {"CERT.RSA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outcome);
    const PrivateProgramFolder programFolder(c.companions);
    const ScratchFolder scratch;
    EXPECT_EQ(FingerprintOutcome(Program::Inspector, Package("one_rsa"), scratch.Path()), c.outcome);
    std::set<std::string> scratchFiles;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.Path())) scratchFiles.insert(entry.path().filename());
    EXPECT_EQ(scratchFiles, c.scratchLeft);
    EXPECT_EQ(programFolder.Files(), c.companions);
  }
}

}  // namespace
