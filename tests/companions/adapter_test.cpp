// The bundle's aapt.exe and openssl.exe (the copies beside the tests) against the system tools
// they stand in front of: the classic line forms, every other line the same, standard error
// kept apart, standard input passed on, exit codes passed on.
#include "classic_forms.h"
#include "runner.h"
#include "scratch_folder.h"
#include "test_program.h"
#include "tool_adapter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Adapters built with the tests; each test compares them with the tools named by SYSTEM_AAPT and
// SYSTEM_OPENSSL.
const std::string kAdapterAapt = TESTBIN_DIR "/aapt.exe";
const std::string kAdapterOpenssl = TESTBIN_DIR "/openssl.exe";
// A package that Debian's android-framework-res installs: many permissions and locale labels.
const std::string kFrameworkApk = "/usr/share/android-framework-res/framework-res.apk";

// Splits with getline, which drops each '\n': a last line without a break still counts, and a
// trailing break adds no empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AdapterTest : public ::testing::Test {
 protected:
  // Runs `argv` with standard input from `input`, its standard output and error apart.
  static CapturedRun Run(const std::vector<std::string>& argv, const std::string& input = "/dev/null") {
    // Standard input comes from the file `input`, /dev/null by default, so a tool that reads it
    // meets end of input at once.
    return RunCaptured({.argv = argv, .input = input});
  }

  // A self-signed test certificate made with the system openssl (a throw-away test key).
  std::string MakeCertificate() {
    const std::string key = folder.Path() + "/test-key.pem";
    const std::string certificate = folder.Path() + "/test-cert.pem";
    // A fresh key and a one-day certificate per call, written into this test's scratch folder, so
    // no run fingerprints a certificate left by another.
    const CapturedRun made = Run({SYSTEM_OPENSSL, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                             "-out", certificate, "-subj", "/CN=adapter test", "-days", "1"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return certificate;
  }

  ScratchFolder folder;
};

TEST_F(AdapterTest, AaptBadgingInClassicForms) {
  const CapturedRun system = Run({SYSTEM_AAPT, "d", "badging", kFrameworkApk});
  const CapturedRun adapted = Run({kAdapterAapt, "d", "badging", kFrameworkApk});
  ASSERT_EQ(system.exitCode, 0) << system.err;
  EXPECT_EQ(adapted.exitCode, 0);
  EXPECT_EQ(adapted.err, system.err);

  const std::vector<std::string> systemLines = Lines(system.out);
  const std::vector<std::string> adaptedLines = Lines(adapted.out);
  // The adapter may rewrite lines but must neither add nor drop any, which lets the outputs be
  // compared index by index.
  ASSERT_EQ(adaptedLines.size(), systemLines.size());
  size_t permissions = 0;
  size_t labels = 0;
  for (size_t i = 0; i < systemLines.size(); ++i) {
    if (systemLines[i].starts_with("uses-permission: name='")) {
      ++permissions;
      // substr(23) drops the 23 characters of "uses-permission: name='", so "uses-permission:
      // name='x'" must come out as "uses-permission:'x'".
      EXPECT_EQ(adaptedLines[i], "uses-permission:'" + systemLines[i].substr(23)) << i;
    } else if (adaptedLines[i] != systemLines[i]) {
      ++labels;
      EXPECT_TRUE(systemLines[i].starts_with("application-label-")) << systemLines[i];
    }
  }
  // The lower bounds prove both rewrites actually happened on the framework package, not merely
  // that nothing differed.
  EXPECT_GT(permissions, 10u);
  EXPECT_GT(labels, 10u);
  const auto has = [&](const std::string& line) {
    return std::find(adaptedLines.begin(), adaptedLines.end(), line) != adaptedLines.end();
  };
  EXPECT_TRUE(has("uses-permission:'android.permission.LOCATION_HARDWARE'"));
  // Spot checks: a Chinese label and a label under a script subtag (sr-Latn) must appear in the
  // classic form.
  EXPECT_TRUE(has("application-label-zh_CN:'Android 系统'"));
  EXPECT_TRUE(has("application-label-sr-Latn:'Android sistem'"));
}

TEST_F(AdapterTest, AaptFailurePassesOnItsMessageAndExitCode) {
  const std::string missing = folder.Path() + "/missing.apk";
  const CapturedRun system = Run({SYSTEM_AAPT, "d", "badging", missing});
  const CapturedRun adapted = Run({kAdapterAapt, "d", "badging", missing});
  EXPECT_NE(system.exitCode, 0);
  // On failure the exit code and standard output must match the system tool exactly; standard
  // error only has to mention the failure.
  EXPECT_EQ(adapted.exitCode, system.exitCode);
  EXPECT_EQ(adapted.out, system.out);
  EXPECT_NE(adapted.err.find("dump failed"), std::string::npos) << adapted.err;
}

TEST_F(AdapterTest, OpensslFingerprintInClassicForm) {
  const std::string certificate = MakeCertificate();
  const CapturedRun system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  const CapturedRun adapted = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  // The system tool prints a lower-case "md5"; the adapter must replace those three characters
  // with "MD5" and keep the rest of the line.
  ASSERT_TRUE(system.out.starts_with("md5 Fingerprint=")) << system.out;
  EXPECT_EQ(adapted.out, "MD5" + system.out.substr(3));
  EXPECT_EQ(adapted.exitCode, 0);
  // Other output stays as it is.
  const CapturedRun sha1 = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-sha1"});
  // SHA-1 fingerprints are outside the rewritten forms, so their lower-case prefix survives.
  EXPECT_TRUE(sha1.out.starts_with("sha1 Fingerprint=")) << sha1.out;
}

TEST_F(AdapterTest, OpensslReadsTheAdaptersStandardInput) {
  const std::string certificate = MakeCertificate();
  const CapturedRun fromFile = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  // Without -in, openssl reads the certificate from the adapter's standard input, which Run fills
  // from the certificate file; both routes must print the same line.
  const CapturedRun fromInput = Run({kAdapterOpenssl, "x509", "-noout", "-fingerprint", "-md5"}, certificate);
  EXPECT_TRUE(fromInput.out.starts_with("MD5 Fingerprint=")) << fromInput.out;
  EXPECT_EQ(fromInput.out, fromFile.out);
  // DER output, binary bytes, passes unchanged.
  const CapturedRun der = Run({kAdapterOpenssl, "x509", "-outform", "DER"}, certificate);
  const CapturedRun systemDer = Run({SYSTEM_OPENSSL, "x509", "-outform", "DER"}, certificate);
  EXPECT_FALSE(der.out.empty());
  // DER output is binary; byte equality with the system tool shows the adapter leaves bytes that
  // are no text line untouched.
  EXPECT_EQ(der.out, systemDer.out);
}

TEST_F(AdapterTest, OpensslFailureKeepsStandardErrorApartAndTheExitCode) {
  const std::string missing = folder.Path() + "/missing.pem";
  const CapturedRun system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", missing, "-fingerprint", "-md5"});
  const CapturedRun adapted = Run({kAdapterOpenssl, "x509", "-noout", "-in", missing, "-fingerprint", "-md5"});
  EXPECT_NE(system.exitCode, 0);
  EXPECT_EQ(adapted.exitCode, system.exitCode);
  // Nothing reaches standard output; the message naming the missing file stays on standard error.
  EXPECT_EQ(adapted.out, "");
  EXPECT_NE(adapted.err.find("missing.pem"), std::string::npos) << adapted.err;
}

// The programs' own road: the runner finds openssl.exe beside the running program by the bare
// name "openssl" and captures the classic fingerprint line.
TEST_F(AdapterTest, RunnerCapturesTheClassicFingerprint) {
  const std::string certificate = MakeCertificate();
  std::string captured;
  // The callback may be called several times; the pieces are joined before the comparison.
  RunAndCapture("openssl", {"x509", "-noout", "-in", certificate, "-fingerprint", "-md5"},
                [&](const char* chunk) { captured += chunk; });
  const CapturedRun system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  EXPECT_EQ(captured, "MD5" + system.out.substr(3));
}

// The fixture packages, as their manifest describes them.
nlohmann::json Fixtures() {
  std::ifstream in(FIXTURES_DIR "/fixtures.json");
  EXPECT_TRUE(in) << "no fixtures.json in " FIXTURES_DIR;
  // Without the manifest the failure is recorded and an empty array returned, so the fixture loops
  // run zero times.
  return in ? nlohmann::json::parse(in)["fixtures"] : nlohmann::json::array();
}

TEST_F(AdapterTest, AaptOnTheFixturePackages) {
  for (const auto& fixture : Fixtures()) {
    if (!fixture.contains("permissions")) continue;  // a file that is no package
    SCOPED_TRACE(fixture["name"].get<std::string>());
    const CapturedRun badging = Run({kAdapterAapt, "d", "badging", FIXTURES_DIR "/" + fixture["file"].get<std::string>()});
    EXPECT_EQ(badging.exitCode, 0) << badging.err;
    const std::vector<std::string> lines = Lines(badging.out);
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const auto& permission : fixture["permissions"])
      EXPECT_TRUE(has("uses-permission:'" + permission.get<std::string>() + "'")) << badging.out;
    // A null label_zh_CN means the package has no Chinese label, so no label line is looked for.
    if (!fixture["label_zh_CN"].is_null()) {
      EXPECT_TRUE(has("application-label-zh_CN:'" + fixture["label_zh_CN"].get<std::string>() + "'")) << badging.out;
    }
    // No line may keep the system tool's "uses-permission: name=" form.
    EXPECT_EQ(badging.out.find("uses-permission: name="), std::string::npos) << badging.out;
  }
}

// The signature convention on each fixture's signature files, through the runner: pkcs7 by the
// full path of openssl.exe (RunAndWait), then the fingerprint by the bare name "openssl"
// (RunAndCapture), with "MD5 Fingerprint=" and every ":" removed.
TEST_F(AdapterTest, OpensslFingerprintsTheFixtureSignatures) {
  size_t checked = 0;
  for (const auto& fixture : Fixtures()) {
    if (!fixture.contains("signature_entries")) continue;  // a file that is no package
    for (const auto& entry : fixture["signature_entries"]) {
      if (entry["cert_md5"].is_null()) continue;  // an entry without a certificate
      const std::string name = entry["path"].get<std::string>();
      SCOPED_TRACE(fixture["name"].get<std::string>() + " " + name);
      const std::string signature = folder.Path() + "/signature";
      const std::string certificate = folder.Path() + "/signature.PEM";
      const CapturedRun extracted = Run({"/usr/bin/unzip", "-p", FIXTURES_DIR "/" + fixture["file"].get<std::string>(), name});
      // The entry is extracted raw with unzip -p and written as binary; the PEM file is removed
      // first so that, if pkcs7 fails, the previous entry's certificate cannot be fingerprinted in
      // its place.
      std::ofstream(signature, std::ios::binary) << extracted.out;
      fs::remove(certificate);
      RunAndWait({kAdapterOpenssl, "pkcs7", "-inform", "DER", "-in", signature, "-out", certificate, "-outform",
                  "PEM", "-print_certs"},
                 SW_HIDE);
      std::string captured;
      RunAndCapture("openssl", {"x509", "-noout", "-in", certificate, "-fingerprint", "-md5"},
                    [&](const char* chunk) { captured += chunk; });
      ASSERT_TRUE(captured.starts_with("MD5 Fingerprint=")) << captured;
      std::string digest;
      // substr(16) skips the 16 characters of "MD5 Fingerprint="; dropping every ':' and the line
      // break turns "AB:CD\n" into "ABCD", the form compared with the manifest's cert_md5.
      for (char c : captured.substr(16))
        if (c != ':' && c != '\n') digest += c;
      EXPECT_EQ(digest, entry["cert_md5"].get<std::string>());
      ++checked;
    }
  }
  // At least one certificate must have been checked, so a manifest without usable signature
  // entries cannot pass.
  EXPECT_GT(checked, 0u);
}

struct ExitCase {
  const char* name;
  std::string tool;
  std::vector<std::string> arguments;
  int exitCode;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// A tool ended by signal 15 gives 128 + 15 = 143, as a shell reports it; a tool that does not
// exist gives 127.
const ExitCase kExitCases[] = {
    {"ToolsOwnCode", TESTBIN_DIR "/runner_child.exe", {"exit=5"}, 5},
    {"EndedBySignal", TESTBIN_DIR "/runner_child.exe", {"term"}, 128 + 15},
    {"ToolMissing", TESTBIN_DIR "/no-such-tool", {}, 127},
};

class AdapterExitTest : public ::testing::TestWithParam<ExitCase> {};

// The adapter ends as its tool ended (runner_child stands in for the tool).
TEST_P(AdapterExitTest, PassesTheExitCodeOn) {
  // The arguments are built as main would receive them: a program name first, then the case's
  // arguments, then a terminating null pointer that argc does not count.
  std::vector<std::string> argv{"adapter"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  // Only the returned exit code is checked; the openssl forms are passed without their rewriting
  // being looked at here.
  EXPECT_EQ(RunAdapted(GetParam().tool.c_str(), static_cast<int>(argv.size()), pointers.data(), kOpensslClassicForms),
            GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdapterExitTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
