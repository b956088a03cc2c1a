// The bundle's openssl.exe against Debian's openssl on the same inputs: the programs' two
// command lines, which openssl.exe does on libcrypto itself, and the inputs on which it must
// hand them to the tool. Compared are what the routines capture (standard output and error
// on one stream), the exit code and the certificate file written; the tool's fingerprint line
// is taken in its classic form. The tool starts each error line with its thread's id, which
// differs from run to run; that id alone is masked.
#include "certificate_commands.h"
#include "classic_forms.h"
#include "line_filter.h"
#include "scratch_folder.h"
#include "signature_inputs.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/objects.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

extern char** environ;

namespace {

const std::string kBundleOpenssl = TESTBIN_DIR "/openssl.exe";

struct Outcome {
  std::string output;  // standard output and standard error as one stream
  int exitCode = -1;
  std::optional<std::string> written;  // the certificate file afterwards, when there is one
};

std::optional<std::string> ReadIfThere(const std::string& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string Masked(const std::string& output) {
  static const std::regex threadId("^[0-9A-F]+:error:", std::regex::multiline);
  return std::regex_replace(output, threadId, "<thread>:error:");
}

std::string ClassicForm(const std::string& output) {
  std::string rewritten;
  LineFilter filter(kOpensslClassicForms, [&](std::string_view bytes) { rewritten += bytes; });
  filter.Feed(output);
  filter.Finish();
  return rewritten;
}

class OpensslDifferentialTest : public ::testing::Test {
 protected:
  // Runs `tool` with `arguments` and standard input from `input`; the file `written` (when
  // given) is read and removed afterwards, so that the next run starts without it.
  Outcome Run(const std::string& tool, const std::vector<std::string>& arguments, const std::string& written,
              const std::string& input = "/dev/null") {
    const std::string capture = folder.Path() + "/capture";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, capture.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0) return outcome;
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.output = ReadIfThere(capture).value_or("");
    if (!written.empty()) {
      outcome.written = ReadIfThere(written);
      fs::remove(written);
    }
    return outcome;
  }

  // Both tools on one command line; the tool's outcome (its fingerprint line classic).
  Outcome ExpectSame(const std::vector<std::string>& arguments, const std::string& written = "",
                     const std::string& input = "/dev/null") {
    if (!written.empty()) fs::remove(written);
    Outcome tool = Run(SYSTEM_OPENSSL, arguments, written, input);
    tool.output = ClassicForm(Masked(tool.output));
    const Outcome ours = Run(kBundleOpenssl, arguments, written, input);
    EXPECT_EQ(Masked(ours.output), tool.output);
    EXPECT_EQ(ours.exitCode, tool.exitCode);
    EXPECT_EQ(ours.written, tool.written);
    return tool;
  }

  // The conversion as the programs run it; the certificate file the tool wrote.
  std::optional<std::string> ExpectSameConversion(const std::string& signature) {
    const Outcome tool = ExpectSame(
        {"pkcs7", "-inform", "DER", "-in", signature, "-out", certificate, "-outform", "PEM", "-print_certs"},
        certificate);
    return tool.written;
  }

  // The fingerprint as the programs run it; the tool's output, classic.
  std::string ExpectSameFingerprint(const std::string& certificateFile) {
    return ExpectSame({"x509", "-noout", "-in", certificateFile, "-fingerprint", "-md5"}).output;
  }

  // The conversion and the fingerprint on `bag`, both of which openssl.exe must do itself:
  // the routines called here give what the tool gave.
  void ExpectDoneInProcess(const std::string& bag) {
    const std::string signature = folder.Write("CERT.RSA", bag);
    const std::optional<std::string> written = ExpectSameConversion(signature);
    ASSERT_TRUE(written.has_value());
    ASSERT_TRUE(ConvertSignatureFile(signature, certificate));
    EXPECT_EQ(ReadIfThere(certificate), written);
    const std::string line = ExpectSameFingerprint(certificate);
    EXPECT_TRUE(line.starts_with("MD5 Fingerprint=")) << line;
    EXPECT_EQ(Md5FingerprintLine(certificate), line);
  }

  ScratchFolder folder;
  const std::string certificate = folder.Path() + "/CERT.PEM";
};

nlohmann::json Fixtures() {
  std::ifstream in(FIXTURES_DIR "/fixtures.json");
  EXPECT_TRUE(in) << "no fixtures.json in " FIXTURES_DIR;
  return in ? nlohmann::json::parse(in)["fixtures"] : nlohmann::json::array();
}

// Every signature file of every fixture, the empty one and those outside META-INF included.
TEST_F(OpensslDifferentialTest, FixtureSignatureFiles) {
  size_t converted = 0;
  for (const auto& fixture : Fixtures()) {
    if (!fixture.contains("signature_entries")) continue;  // a file that is no package
    for (const auto& entry : fixture["signature_entries"]) {
      const std::string path = entry["path"].get<std::string>();
      SCOPED_TRACE(fixture["name"].get<std::string>() + " " + path);
      const std::string signature = folder.Path() + "/signature";
      const Outcome extracted =
          Run("/usr/bin/unzip", {"-p", FIXTURES_DIR "/" + fixture["file"].get<std::string>(), path}, "");
      ASSERT_EQ(extracted.exitCode, 0) << extracted.output;
      folder.Write("signature", extracted.output);
      const std::optional<std::string> written = ExpectSameConversion(signature);
      EXPECT_EQ(ConvertSignatureFile(signature, certificate), !entry["cert_md5"].is_null());
      if (!written) continue;
      EXPECT_EQ(ReadIfThere(certificate), written);
      folder.Write("CERT.PEM", *written);
      const std::string line = ExpectSameFingerprint(certificate);
      EXPECT_EQ(Md5FingerprintLine(certificate), line);
      ++converted;
    }
  }
  EXPECT_GT(converted, 10u);
}

struct NameCase {
  const char* name;
  std::vector<NamePart> parts;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.name; }

// Names that the tool's name printer escapes, quotes, converts or dumps.
const NameCase kNameCases[] = {
    {"Plain", {{"O", MBSTRING_UTF8, "Example"}, {"CN", MBSTRING_UTF8, "Fixture"}}},
    {"Utf8Chinese", {{"CN", V_ASN1_UTF8STRING, "中文 签名"}, {"C", MBSTRING_UTF8, "CN"}}},
    {"SpecialCharacters", {{"CN", V_ASN1_UTF8STRING, " \"q\",x+y\\;<>#= "}, {"OU", MBSTRING_UTF8, "#lead"}}},
    {"ControlCharacters", {{"CN", V_ASN1_UTF8STRING, std::string("tab\there\x01\x7f", 11)}}},
    {"MultiValuedRdn", {{"CN", MBSTRING_UTF8, "a"}, {"O", MBSTRING_UTF8, "b", true}, {"L", MBSTRING_UTF8, "c"}}},
    {"StringTypes",
     {{"CN", V_ASN1_BMPSTRING, "BMP ü"}, {"O", V_ASN1_T61STRING, "T61"}, {"emailAddress", V_ASN1_IA5STRING, "a@b.c"},
      {"L", V_ASN1_PRINTABLESTRING, "Printable"}}},
    {"UnknownAttribute", {{"1.2.3.4.5", V_ASN1_UTF8STRING, "unknown"}, {"CN", MBSTRING_UTF8, "x"}}},
    {"EmptyName", {}},
};

class OpensslNameTest : public OpensslDifferentialTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(OpensslNameTest, DoneInProcessAsTheToolDoesIt) { ExpectDoneInProcess(MakeBag({MakeCertificate(GetParam().parts)}, false)); }

INSTANTIATE_TEST_SUITE_P(Names, OpensslNameTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpensslDifferentialTest, SeveralCertificatesInOneBag) {
  ExpectDoneInProcess(MakeBag({MakeCertificate({{"CN", MBSTRING_UTF8, "leaf"}}),
                               MakeCertificate({{"CN", MBSTRING_UTF8, "middle"}}),
                               MakeCertificate({{"CN", MBSTRING_UTF8, "root"}})},
                              false));
}

std::string OneCertificateBag() { return MakeBag({MakeCertificate({{"CN", MBSTRING_UTF8, "bad inputs"}})}, false); }

struct BadInput {
  const char* name;
  std::string (*bytes)();  // the file's content; none: no file at that path
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

const BadInput kBadSignatureFiles[] = {
    {"Empty", [] { return std::string(); }},
    {"Junk", [] { return std::string("this is no signature block\n"); }},
    {"TruncatedDer", [] { const std::string bag = OneCertificateBag(); return bag.substr(0, bag.size() / 2); }},
    {"BytesAfterTheBlock", [] { return OneCertificateBag() + "trailing"; }},
    {"BagWithoutCertificate", [] { return MakeBag({}, false); }},
    {"BagWithOnlyACrl", [] { return MakeBag({}, true); }},
    {"BagWithCertificateAndCrl", [] { return MakeBag({MakeCertificate({{"CN", MBSTRING_UTF8, "x"}})}, true); }},
    {"PemWhereDerIsAsked", [] { return MakeBag({MakeCertificate({{"CN", MBSTRING_UTF8, "x"}})}, false, true); }},
    {"CertificateInsteadOfABag", [] { return MakeCertificate({{"CN", MBSTRING_UTF8, "x"}}); }},
    {"Missing", nullptr},
};

class OpensslBadSignatureTest : public OpensslDifferentialTest, public ::testing::WithParamInterface<BadInput> {};

// The tool's own outcome, and the routine leaves it to the tool without writing anything.
TEST_P(OpensslBadSignatureTest, LeftToTheTool) {
  const std::string signature = folder.Path() + "/CERT.RSA";
  if (GetParam().bytes) folder.Write("CERT.RSA", GetParam().bytes());
  ExpectSameConversion(signature);
  EXPECT_FALSE(ConvertSignatureFile(signature, certificate));
  EXPECT_FALSE(fs::exists(certificate));
}

INSTANTIATE_TEST_SUITE_P(Inputs, OpensslBadSignatureTest, ::testing::ValuesIn(kBadSignatureFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The tool's certificate file of one certificate, which the bad inputs below are made from.
std::string GoodCertificateFile() {
  const std::string der = MakeCertificate({{"CN", MBSTRING_UTF8, "bad inputs"}});
  return "subject=CN = bad inputs\nissuer=CN = bad inputs\n" + CertificatePem(der) + "\n";
}

const BadInput kBadCertificateFiles[] = {
    {"Empty", [] { return std::string(); }},
    {"Junk", [] { return std::string("this is no certificate\n"); }},
    {"DerWherePemIsAsked", [] { return MakeCertificate({{"CN", MBSTRING_UTF8, "x"}}); }},
    {"BarePem", [] { return CertificatePem(MakeCertificate({{"CN", MBSTRING_UTF8, "x"}})); }},
    {"TruncatedPem", [] { const std::string file = GoodCertificateFile(); return file.substr(0, file.size() / 2); }},
    {"CrLfLineEnds", [] { return std::regex_replace(GoodCertificateFile(), std::regex("\n"), "\r\n"); }},
    {"DamagedSecondBlock", [] { return GoodCertificateFile() + GoodCertificateFile().substr(0, 200) + "\n"; }},
    {"TextAfterTheBlocks", [] { return GoodCertificateFile() + "more\n"; }},
    {"WrongSubjectLine", [] { return "subject=CN = other\n" + GoodCertificateFile().substr(24); }},
    {"PemBag", [] { return MakeBag({MakeCertificate({{"CN", MBSTRING_UTF8, "x"}})}, false, true); }},
    {"Missing", nullptr},
};

class OpensslBadCertificateTest : public OpensslDifferentialTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(OpensslBadCertificateTest, LeftToTheTool) {
  if (GetParam().bytes) folder.Write("CERT.PEM", GetParam().bytes());
  ExpectSameFingerprint(certificate);
  EXPECT_EQ(Md5FingerprintLine(certificate), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Inputs, OpensslBadCertificateTest, ::testing::ValuesIn(kBadCertificateFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// Command lines other than the programs' two, and files the commands here do not write, run
// as the tool.
TEST_F(OpensslDifferentialTest, OtherCommandLinesRunAsTheTool) {
  const std::string signature = folder.Write("CERT.RSA", OneCertificateBag());
  ExpectSame({"pkcs7", "-inform", "DER", "-in", signature, "-print_certs"});
  ExpectSame({"pkcs7", "-print_certs", "-inform", "DER", "-in", signature, "-out", certificate, "-outform", "PEM"},
             certificate);
  ExpectSame({"pkcs7", "-inform", "DER", "-in", "-", "-out", certificate, "-outform", "PEM", "-print_certs"},
             certificate, signature);
  ExpectSame({"pkcs7", "-inform", "DER", "-in", signature, "-out", "-", "-outform", "PEM", "-print_certs"});
  ExpectSame({"pkcs7", "-inform", "DER", "-in", signature, "-out", folder.Path() + "/no-folder/CERT.PEM", "-outform",
              "PEM", "-print_certs"});
  ExpectSame({"pkcs7", "-inform", "DER", "-in", folder.Path(), "-out", certificate, "-outform", "PEM", "-print_certs"},
             certificate);

  folder.Write("CERT.PEM", GoodCertificateFile());
  const std::string saved = folder.Path() + "/saved.PEM";
  fs::copy_file(certificate, saved);
  ExpectSame({"x509", "-in", saved, "-noout", "-fingerprint", "-md5"});
  ExpectSame({"x509", "-noout", "-in", saved, "-fingerprint", "-sha1"});
  ExpectSame({"x509", "-noout", "-in", "-", "-fingerprint", "-md5"}, "", saved);
  ExpectSame({"x509", "-noout", "-in", folder.Path(), "-fingerprint", "-md5"});
}

}  // namespace
