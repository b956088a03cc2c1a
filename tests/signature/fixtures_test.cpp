// Both routines on the APK fixtures, whose certificate MD5s fixtures.json records; the signed
// ones are also checked against apksigner's own report of each signer's certificate.
#include "apk_sign.h"
#include "checker_sign.h"

#include "fixture_facts.h"
#include "private_program_folder.h"
#include "process.h"
#include "recording_user.h"
#include "sign_test_support.h"
#include "text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <unistd.h>
#include <vector>

using namespace checker;
using namespace inspector;

namespace {

// Empty text means the call must show no message box; ExpectBox tests only its first character.
constexpr const char* kNoBox = "";
// The box text expected whenever the inspector fingerprints nothing, and from the checker only for
// empty_rsa.
constexpr const char* kRsaBox = "获取RSA文件失败！";

// One fixture APK and what each program must give for it.
struct FixtureCase {
  const char* name;
  // Empty when the inspector must give the empty result.
  const char* inspectorEntry;                // the entry whose certificate the inspector gives
  const char* inspectorBox;
  // Empty means the empty result; more than one entry means the long form.
  std::vector<const char*> checkerEntries;   // the entries of the checker's result, in order
  const char* checkerBox;
};

void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.name; }

// The inspector gives one entry, the checker every signature entry: dsa_then_rsa gives the
// inspector CERT.RSA, and the checker CERT.RSA then DSAKEY.DSA. For sub_and_root both give
// nothing, but only the inspector shows a box.
const FixtureCase kFixtureCases[] = {
    {"unsigned", "", kRsaBox, {}, kNoBox},
    {"rsa", "META-INF/CERT.RSA", kNoBox, {"META-INF/CERT.RSA"}, kNoBox},
    {"dsa", "META-INF/CERT.DSA", kNoBox, {"META-INF/CERT.DSA"}, kNoBox},
    {"rsa_then_dsa", "META-INF/CERT.RSA", kNoBox, {"META-INF/CERT.RSA", "META-INF/DSAKEY.DSA"}, kNoBox},
    {"dsa_then_rsa", "META-INF/CERT.RSA", kNoBox, {"META-INF/CERT.RSA", "META-INF/DSAKEY.DSA"}, kNoBox},
    {"two_rsa", "META-INF/CERT.RSA", kNoBox, {"META-INF/CERT.RSA", "META-INF/ALT.RSA"}, kNoBox},
    {"three_sigs", "META-INF/ONE.RSA", kNoBox,
     {"META-INF/ONE.RSA", "META-INF/TWO.RSA", "META-INF/THREE.DSA"}, kNoBox},
    {"lower_meta_inf", "meta-inf/cert.rsa", kNoBox, {"meta-inf/cert.rsa"}, kNoBox},
    {"sub_and_root", "", kRsaBox, {}, kNoBox},
    {"empty_rsa", "", kRsaBox, {}, kRsaBox},
};

std::string Apk(const FixtureCase& c) { return Fixture(std::string(c.name) + ".apk"); }

// Exactly one box with that text, or none for the empty text; the ASSERT returns before boxes[0]
// is read on a wrong count.
void ExpectBox(const RecordingUser& user, const char* text) {
  ASSERT_EQ(user.boxes.size(), *text ? 1u : 0u);
  if (*text) {
    EXPECT_EQ(user.boxes[0].text, text);
  }
}

// The checker's result for one APK.
std::string CheckerResult(const std::string& apk, bool* longForm = nullptr) {
  RecordingCheckerForm form;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(form, buffer, apk, result);
  if (longForm) *longForm = form.longForm;
  return result;
}

class FixtureSignTest : public testing::TestWithParam<FixtureCase> {};

TEST_P(FixtureSignTest, InspectorGivesTheRecordedFingerprint) {
  const FixtureCase& c = GetParam();
  const PrivateProgramFolder folder(kCompanions);
  RecordingUser user;
  TMemoryStream buffer;
  std::string result;
  GetApkMD5Sign(buffer, Apk(c), folder.Path(), result);
  EXPECT_EQ(result, *c.inspectorEntry ? FixtureCertMd5(std::string(c.name) + ".apk", c.inspectorEntry) + "\n" : "");
  ExpectBox(user, c.inspectorBox);
  EXPECT_EQ(folder.Files(), kCompanions);
}

TEST_P(FixtureSignTest, CheckerGivesTheRecordedFingerprints) {
  const FixtureCase& c = GetParam();
  const PrivateProgramFolder folder(kCompanions);
  RecordingUser user;
  bool longForm = false;
  const std::string result = CheckerResult(Apk(c), &longForm);
  // With several entries each fingerprint ends in "\n\r\n", otherwise in "\n"; two_rsa gives
  // MD5(CERT) + "\n\r\n" + MD5(ALT) + "\n\r\n".
  const bool several = c.checkerEntries.size() > 1;
  std::string expected;
  for (const char* entry : c.checkerEntries)
    expected += FixtureCertMd5(std::string(c.name) + ".apk", entry) + (several ? "\n\r\n" : "\n");
  EXPECT_EQ(result, expected);
  EXPECT_EQ(longForm, several);
  ExpectBox(user, c.checkerBox);
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureSignTest, testing::ValuesIn(kFixtureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// apksigner's "Signer #N certificate MD5 digest: <hex>" lines, upper-cased and sorted.
std::vector<std::string> ApksignerDigests(const std::string& apksigner, const std::string& apk) {
  std::string failure;
  auto child = plat::ChildProcess::Start(
      apksigner, {"apksigner", "verify", "--print-certs", "--min-sdk-version", "24", apk},
      plat::ChildStreams::OnePipe, &failure);
  if (!child) throw std::runtime_error(failure);
  std::string output;
  // Waits up to 100 ms per pass, then drains whatever the pipe holds. The pass that sees the end
  // still drains, so output written just before the end is kept.
  for (bool ended = false; !ended;) {
    ended = child->WaitForEnd(100);
    char chunk[4096];
    while (const size_t held = child->BytesHeld()) {
      const size_t n = child->Read(chunk, std::min(held, sizeof chunk));
      if (n == 0) break;
      output.append(chunk, n);
    }
  }
  std::vector<std::string> digests;
  const std::string marker = "certificate MD5 digest: ";
  // Takes the 32 hex characters after each marker; the search resumes one past the last hit, so
  // every signer's line is found.
  for (size_t at = output.find(marker); at != std::string::npos; at = output.find(marker, at + 1))
    digests.push_back(AsciiUpper(output.substr(at + marker.size(), 32)));
  // Sorting makes the comparison ignore signer order.
  std::sort(digests.begin(), digests.end());
  return digests;
}

TEST(FixtureSignTest, CheckerAgreesWithApksigner) {
  const std::string apksigner = "/usr/bin/apksigner";
  // Skips rather than fails where no executable apksigner stands at that path.
  if (access(apksigner.c_str(), X_OK) != 0) GTEST_SKIP() << "apksigner is not installed";
  for (const char* name : {"rsa", "dsa", "rsa_then_dsa", "dsa_then_rsa", "two_rsa", "three_sigs"}) {
    SCOPED_TRACE(name);
    const std::string apk = Fixture(std::string(name) + ".apk");
    const PrivateProgramFolder folder(kCompanions);
    RecordingUser user;
    std::vector<std::string> ours;
    const std::string result = CheckerResult(apk);
    // Splits the result at each '\n', keeping only pieces that are not blank, trimmed. The last
    // piece has no '\n', and std::min turns npos into the result's end.
    for (size_t from = 0; from < result.size();) {
      const size_t end = std::min(result.find('\n', from), result.size());
      if (!IsBlank(result.substr(from, end - from))) ours.push_back(Trim(result.substr(from, end - from)));
      from = end + 1;
    }
    std::sort(ours.begin(), ours.end());
    const std::vector<std::string> theirs = ApksignerDigests(apksigner, apk);
    // An apksigner that printed nothing must not pass by matching an equally empty list.
    ASSERT_FALSE(theirs.empty());
    EXPECT_EQ(ours, theirs);
  }
}

}  // namespace
