// The inspector's GetApkMD5Sign through the bundle's openssl.exe and 7z.dll, on generated
// packages: which entry it fingerprints, its messages, its result and its scratch files.
#include "apk_sign.h"

#include "app_error.h"
#include "recording_user.h"
#include "sign_test_support.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace checker;
using namespace inspector;

namespace {

constexpr const char* kNoBox = "";
constexpr const char* kRsaBox = "获取RSA文件失败！";
constexpr const char* kOpensslBox = "openssl.exe文件丢失，请重新安装本程序";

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
  ProgramFolderScope folder;
  RecordingUser user;
  TMemoryStream buffer;
  std::string result = "left from an earlier call";
  GetApkMD5Sign(buffer, Package(c.package), folder.Path(), result);
  EXPECT_EQ(result, Fingerprint(c.certificate));
  ExpectErrorBoxes(user, c.box);
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Packages, InspectorSignTest, testing::ValuesIn(kInspectorCases),
                         [](const auto& info) { return std::string(info.param.package); });

TEST(InspectorSignTest, ToolErrorTextIsTheResultWithoutItsColons) {
  ProgramFolderScope folder;
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(buffer, Package("nocert_rsa"), folder.Path(), result);
  EXPECT_NE(result.find("Unable to load certificate"), std::string::npos) << result;
  EXPECT_EQ(result.find(':'), std::string::npos) << result;
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

struct MissingOpensslCase {
  const char* package;
  std::set<std::string> left;  // the folder afterwards
};

TEST(InspectorSignTest, MissingOpensslStopsWithTheSignatureFileLeft) {
  const MissingOpensslCase cases[] = {
      {"one_rsa", {"7z.dll", "CERT.RSA"}},
      {"one_dsa", {"7z.dll", "CERT.DSA"}},
      {"unsigned", {"7z.dll"}},
      {"empty_rsa", {"7z.dll"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.package);
    ProgramFolderScope folder(false);
    RecordingUser user;
    TMemoryStream buffer;
    std::string result = "left from an earlier call";
    GetApkMD5Sign(buffer, Package(c.package), folder.Path(), result);
    EXPECT_EQ(result, "");
    ExpectErrorBoxes(user, kOpensslBox);
    EXPECT_EQ(folder.Files(), c.left);
  }
}

TEST(InspectorSignTest, StopAfterASuccessGivesTheEmptyText) {
  ProgramFolderScope folder;
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(buffer, Package("one_rsa"), folder.Path(), result);
  ASSERT_EQ(result, Fingerprint("A"));
  GetApkMD5Sign(buffer, Package("empty_rsa"), folder.Path(), result);
  EXPECT_EQ(result, "");
  ExpectErrorBoxes(user, kRsaBox);
}

// A signature file left behind by a call that found no openssl.exe is not taken for the entry
// of a later package whose entry of that name gives no bytes.
TEST(InspectorSignTest, LeftoverSignatureFileIsNotTakenForAnEmptyEntry) {
  ProgramFolderScope folder(false);
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(buffer, Package("one_rsa"), folder.Path(), result);
  ASSERT_TRUE(folder.Files().count("CERT.RSA"));
  folder.AddOpenssl();
  user.boxes.clear();
  GetApkMD5Sign(buffer, Package("empty_rsa_and_dsa"), folder.Path(), result);
  EXPECT_EQ(result, Fingerprint("B"));
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

TEST(InspectorSignTest, PackageThatIsNoZipRaisesTheReadersError) {
  ProgramFolderScope folder;
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  EXPECT_THROW(GetApkMD5Sign(buffer, Package("not-a-zip"), folder.Path(), result), EAppError);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
}

// The scratch files are never written through a symbolic link planted at their names.
TEST(InspectorSignTest, ScratchFilesAreNotWrittenThroughSymbolicLinks) {
  for (const char* planted : {"CERT.RSA", "CERT.PEM"}) {
    SCOPED_TRACE(planted);
    ProgramFolderScope folder;
    RecordingUser user;
    const std::string target = folder.Path() + "-target";
    std::ofstream(target) << "keep";
    std::filesystem::create_symlink(target, folder.Path() + "/" + planted);
    TMemoryStream buffer;
    std::string result;
    if (std::string(planted) == "CERT.RSA") {
      EXPECT_THROW(GetApkMD5Sign(buffer, Package("one_rsa"), folder.Path(), result), EAppError);
    } else {
      GetApkMD5Sign(buffer, Package("one_rsa"), folder.Path(), result);
      EXPECT_EQ(result, Fingerprint("A"));
      EXPECT_EQ(folder.Files(), kCompanions);
    }
    std::ifstream in(target);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(content, "keep");
    std::filesystem::remove(target);
  }
}

// The lock that keeps instances apart is taken on the scratch folder itself, never through a
// symbolic link standing at its path: such a folder gives the signature file's create error,
// and nothing is written where the link points.
TEST(InspectorSignTest, ScratchFolderBehindASymbolicLinkIsRefused) {
  ProgramFolderScope folder;
  RecordingUser user;
  const std::string link = folder.Path() + "-link";
  std::filesystem::create_symlink(folder.Path(), link);
  TMemoryStream buffer;
  std::string result;
  try {
    GetApkMD5Sign(buffer, Package("one_rsa"), link, result);
    ADD_FAILURE() << "no error";
  } catch (const EAppError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"" + link + "/CERT.RSA\".", 0), 0u) << error.what();
  }
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(folder.Files(), kCompanions);
  std::filesystem::remove(link);
}

}  // namespace
