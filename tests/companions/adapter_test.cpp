// The bundle's aapt.exe and openssl.exe (the copies beside the tests) against the system tools
// they stand in front of: the classic line forms, every other line the same, standard error
// kept apart, standard input passed on, exit codes passed on.
#include "classic_forms.h"
#include "runner.h"
#include "tool_adapter.h"
#include "read_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

namespace {

const std::string kAdapterAapt = TESTBIN_DIR "/aapt.exe";
const std::string kAdapterOpenssl = TESTBIN_DIR "/openssl.exe";
// A package that Debian's android-framework-res installs: many permissions and locale labels.
const std::string kFrameworkApk = "/usr/share/android-framework-res/framework-res.apk";

struct Result {
  std::string out;
  std::string err;
  int exitCode = -1;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("adapter-test-" + std::to_string(getpid()));
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Runs `argv` with standard input from `input` (the null device when empty) and its
  // standard output and standard error into files of their own.
  Result Run(const std::vector<std::string>& argv, const std::string& input = "/dev/null") {
    const std::string outPath = (folder / "out").string();
    const std::string errPath = (folder / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> arguments;
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Result result;
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadFile(outPath);
    result.err = ReadFile(errPath);
    return result;
  }

  // A self-signed test certificate made with the system openssl (a throw-away test key).
  std::string MakeCertificate() {
    const std::string key = (folder / "test-key.pem").string();
    const std::string certificate = (folder / "test-cert.pem").string();
    const Result made = Run({SYSTEM_OPENSSL, "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                             "-out", certificate, "-subj", "/CN=adapter test", "-days", "1"});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    return certificate;
  }

  fs::path folder;
};

TEST_F(AdapterTest, AaptBadgingInClassicForms) {
  const Result system = Run({SYSTEM_AAPT, "d", "badging", kFrameworkApk});
  const Result adapted = Run({kAdapterAapt, "d", "badging", kFrameworkApk});
  ASSERT_EQ(system.exitCode, 0) << system.err;
  EXPECT_EQ(adapted.exitCode, 0);
  EXPECT_EQ(adapted.err, system.err);

  const std::vector<std::string> systemLines = Lines(system.out);
  const std::vector<std::string> adaptedLines = Lines(adapted.out);
  ASSERT_EQ(adaptedLines.size(), systemLines.size());
  size_t permissions = 0;
  size_t labels = 0;
  for (size_t i = 0; i < systemLines.size(); ++i) {
    if (systemLines[i].starts_with("uses-permission: name='")) {
      ++permissions;
      EXPECT_EQ(adaptedLines[i], "uses-permission:'" + systemLines[i].substr(23)) << i;
    } else if (adaptedLines[i] != systemLines[i]) {
      ++labels;
      EXPECT_TRUE(systemLines[i].starts_with("application-label-")) << systemLines[i];
    }
  }
  EXPECT_GT(permissions, 10u);
  EXPECT_GT(labels, 10u);
  const auto has = [&](const std::string& line) {
    return std::find(adaptedLines.begin(), adaptedLines.end(), line) != adaptedLines.end();
  };
  EXPECT_TRUE(has("uses-permission:'android.permission.LOCATION_HARDWARE'"));
  EXPECT_TRUE(has("application-label-zh_CN:'Android 系统'"));
  EXPECT_TRUE(has("application-label-sr-Latn:'Android sistem'"));
}

TEST_F(AdapterTest, AaptFailurePassesOnItsMessageAndExitCode) {
  const std::string missing = (folder / "missing.apk").string();
  const Result system = Run({SYSTEM_AAPT, "d", "badging", missing});
  const Result adapted = Run({kAdapterAapt, "d", "badging", missing});
  EXPECT_NE(system.exitCode, 0);
  EXPECT_EQ(adapted.exitCode, system.exitCode);
  EXPECT_EQ(adapted.out, system.out);
  EXPECT_NE(adapted.err.find("dump failed"), std::string::npos) << adapted.err;
}

TEST_F(AdapterTest, OpensslFingerprintInClassicForm) {
  const std::string certificate = MakeCertificate();
  const Result system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  const Result adapted = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  ASSERT_TRUE(system.out.starts_with("md5 Fingerprint=")) << system.out;
  EXPECT_EQ(adapted.out, "MD5" + system.out.substr(3));
  EXPECT_EQ(adapted.exitCode, 0);
  // Other output stays as it is.
  const Result sha1 = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-sha1"});
  EXPECT_TRUE(sha1.out.starts_with("sha1 Fingerprint=")) << sha1.out;
}

TEST_F(AdapterTest, OpensslReadsTheAdaptersStandardInput) {
  const std::string certificate = MakeCertificate();
  const Result fromFile = Run({kAdapterOpenssl, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  const Result fromInput = Run({kAdapterOpenssl, "x509", "-noout", "-fingerprint", "-md5"}, certificate);
  EXPECT_TRUE(fromInput.out.starts_with("MD5 Fingerprint=")) << fromInput.out;
  EXPECT_EQ(fromInput.out, fromFile.out);
  // DER output, binary bytes, passes unchanged.
  const Result der = Run({kAdapterOpenssl, "x509", "-outform", "DER"}, certificate);
  const Result systemDer = Run({SYSTEM_OPENSSL, "x509", "-outform", "DER"}, certificate);
  EXPECT_FALSE(der.out.empty());
  EXPECT_EQ(der.out, systemDer.out);
}

TEST_F(AdapterTest, OpensslFailureKeepsStandardErrorApartAndTheExitCode) {
  const std::string missing = (folder / "missing.pem").string();
  const Result system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", missing, "-fingerprint", "-md5"});
  const Result adapted = Run({kAdapterOpenssl, "x509", "-noout", "-in", missing, "-fingerprint", "-md5"});
  EXPECT_NE(system.exitCode, 0);
  EXPECT_EQ(adapted.exitCode, system.exitCode);
  EXPECT_EQ(adapted.out, "");
  EXPECT_NE(adapted.err.find("missing.pem"), std::string::npos) << adapted.err;
}

// The programs' own road: the runner finds openssl.exe beside the running program by the bare
// name "openssl" and captures the classic fingerprint line.
TEST_F(AdapterTest, RunnerCapturesTheClassicFingerprint) {
  const std::string certificate = MakeCertificate();
  std::string captured;
  RunAndCapture("openssl", {"x509", "-noout", "-in", certificate, "-fingerprint", "-md5"},
                [&](const char* chunk) { captured += chunk; });
  const Result system = Run({SYSTEM_OPENSSL, "x509", "-noout", "-in", certificate, "-fingerprint", "-md5"});
  EXPECT_EQ(captured, "MD5" + system.out.substr(3));
}

// The fixture packages, as their manifest describes them.
nlohmann::json Fixtures() {
  std::ifstream in(FIXTURES_DIR "/fixtures.json");
  EXPECT_TRUE(in) << "no fixtures.json in " FIXTURES_DIR;
  return in ? nlohmann::json::parse(in)["fixtures"] : nlohmann::json::array();
}

TEST_F(AdapterTest, AaptOnTheFixturePackages) {
  for (const auto& fixture : Fixtures()) {
    if (!fixture.contains("permissions")) continue;  // a file that is no package
    SCOPED_TRACE(fixture["name"].get<std::string>());
    const Result badging = Run({kAdapterAapt, "d", "badging", FIXTURES_DIR "/" + fixture["file"].get<std::string>()});
    EXPECT_EQ(badging.exitCode, 0) << badging.err;
    const std::vector<std::string> lines = Lines(badging.out);
    const auto has = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    for (const auto& permission : fixture["permissions"])
      EXPECT_TRUE(has("uses-permission:'" + permission.get<std::string>() + "'")) << badging.out;
    if (!fixture["label_zh_CN"].is_null()) {
      EXPECT_TRUE(has("application-label-zh_CN:'" + fixture["label_zh_CN"].get<std::string>() + "'")) << badging.out;
    }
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
      const std::string signature = (folder / "signature").string();
      const std::string certificate = (folder / "signature.PEM").string();
      const Result extracted = Run({"/usr/bin/unzip", "-p", FIXTURES_DIR "/" + fixture["file"].get<std::string>(), name});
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
      for (char c : captured.substr(16))
        if (c != ':' && c != '\n') digest += c;
      EXPECT_EQ(digest, entry["cert_md5"].get<std::string>());
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

struct ExitCase {
  const char* name;
  std::string tool;
  std::vector<std::string> arguments;
  int exitCode;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

const ExitCase kExitCases[] = {
    {"ToolsOwnCode", TESTBIN_DIR "/runner_child.exe", {"exit=5"}, 5},
    {"EndedBySignal", TESTBIN_DIR "/runner_child.exe", {"term"}, 128 + 15},
    {"ToolMissing", TESTBIN_DIR "/no-such-tool", {}, 127},
};

class AdapterExitTest : public ::testing::TestWithParam<ExitCase> {};

// The adapter ends as its tool ended (runner_child stands in for the tool).
TEST_P(AdapterExitTest, PassesTheExitCodeOn) {
  std::vector<std::string> argv{"adapter"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  EXPECT_EQ(RunAdapted(GetParam().tool.c_str(), static_cast<int>(argv.size()), pointers.data(), kOpensslClassicForms),
            GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdapterExitTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
