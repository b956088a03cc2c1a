// The bundle's openssl.exe against Debian's openssl on the same inputs: the programs' two
// command lines, which openssl.exe does on libcrypto itself, and the inputs on which it must
// hand them to the tool. Compared are what the routines capture (standard output and error
// on one stream), the exit code and the certificate file written; the tool's fingerprint line
// is taken in its classic form. The tool starts each error line with its thread's id, which
// differs from run to run; that id alone is masked. A command may run with a system
// configuration file of the test's own, which both tools then find in the system's place, in a
// mount namespace of their own.
#include "certificate_commands.h"
#include "classic_forms.h"
#include "forked_child.h"
#include "line_filter.h"
#include "posix_primitives.h"
#include "scratch_folder.h"
#include "signature_inputs.h"
#include "test_program.h"
#include "tls_settings_texts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/objects.h>
#include <openssl/x509.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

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

// One command line and how it runs; the tool's path goes in front of the arguments.
struct Command {
  std::vector<std::string> arguments{};
  std::string written{};  // the certificate file that the command writes, if any
  RunRequest how{};       // input, environment, folder, limits
  // A named pipe that a writer of its own fills with `fifoBytes` during each run, when given.
  std::string fifo{};
  std::string fifoBytes{};
  // A file that both tools read as the system's configuration file, when given.
  std::string systemConfiguration{};
};

// The configuration file that the tool reads when OPENSSL_CONF names none.
std::string SystemConfigurationFile() { return std::string(X509_get_default_cert_area()) + "/openssl.cnf"; }

// `argv` run in a mount namespace of its own (changes to its mounts reach no other process) in
// which `file` lies over the system's configuration file.
std::vector<std::string> WithSystemConfiguration(const std::string& file, const std::vector<std::string>& argv) {
  std::vector<std::string> wrapped = {"/usr/bin/unshare", "--mount", "--propagation", "private", "/bin/sh", "-c",
                                      "mount --bind \"$1\" \"$2\" && shift 2 && exec \"$@\"", "sh", file,
                                      SystemConfigurationFile()};
  wrapped.insert(wrapped.end(), argv.begin(), argv.end());
  return wrapped;
}

// In a process of its own (a write to a reader that has gone may not end the test): opens the
// named pipe for writing, which waits for a reader, and writes the bytes.
std::string FillFifo(const std::string& fifo, const std::string& bytes) {
  std::signal(SIGPIPE, SIG_IGN);
  const plat::UniqueFd writer(open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
  if (writer.Valid() && write(writer.Get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    return "short write";
  return "";
}

class OpensslDifferentialTest : public ::testing::Test {
 protected:
  // Runs `tool` on the command; the file it writes (when it names one) is read and removed
  // afterwards, so that the next run starts without it.
  static Outcome Run(const std::string& tool, const Command& command) {
    RunRequest request = command.how;
    request.argv = {tool};
    request.argv.insert(request.argv.end(), command.arguments.begin(), command.arguments.end());
    if (!command.systemConfiguration.empty())
      request.argv = WithSystemConfiguration(command.systemConfiguration, request.argv);
    request.errorWithOutput = true;
    std::optional<ForkedChild> writer;
    if (!command.fifo.empty()) writer.emplace([&] { return FillFifo(command.fifo, command.fifoBytes); });
    const CapturedRun run = RunCaptured(request);
    EXPECT_FALSE(run.timedOut) << tool << " still ran after " << request.limit.count() << " ms";
    Outcome outcome{run.out, run.exitCode, std::nullopt};
    if (!command.written.empty()) {
      outcome.written = ReadIfThere(command.written);
      fs::remove(command.written);
    }
    return outcome;
  }

  // Both tools on one command; the tool's outcome (its fingerprint line classic).
  static Outcome ExpectSame(const Command& command) {
    if (!command.written.empty()) fs::remove(command.written);
    Outcome tool = Run(SYSTEM_OPENSSL, command);
    tool.output = ClassicForm(Masked(tool.output));
    const Outcome ours = Run(kBundleOpenssl, command);
    EXPECT_EQ(Masked(ours.output), tool.output);
    EXPECT_EQ(ours.exitCode, tool.exitCode);
    EXPECT_EQ(ours.written, tool.written);
    return tool;
  }

  static Outcome ExpectSame(const std::vector<std::string>& arguments, const std::string& written = "",
                            const std::string& input = "/dev/null") {
    return ExpectSame(Command{.arguments = arguments, .written = written, .how = {.input = input}});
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
      const CapturedRun extracted =
          RunCaptured({.argv = {"/usr/bin/unzip", "-p", FIXTURES_DIR "/" + fixture["file"].get<std::string>(), path}});
      ASSERT_EQ(extracted.exitCode, 0) << extracted.err;
      folder.Write("signature", extracted.out);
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

// The programs' two command lines on inputs that only the tool answers as the tool does.
struct HandOverCase {
  const char* name;
  // Sets up the input in the folder of the test and gives the command.
  Command (*make)(const ScratchFolder& folder, const std::string& certificate);
};

void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.name; }

std::vector<std::string> Conversion(const std::string& signature, const std::string& certificate) {
  return {"pkcs7", "-inform", "DER", "-in", signature, "-out", certificate, "-outform", "PEM", "-print_certs"};
}

std::vector<std::string> Fingerprint(const std::string& certificate) {
  return {"x509", "-noout", "-in", certificate, "-fingerprint", "-md5"};
}

// The certificate file, taken in process, under a configuration of the tool that the test writes.
Command UnderConfiguration(const ScratchFolder& folder, const std::string& certificate, const std::string& text) {
  folder.Write("CERT.PEM", GoodCertificateFile());
  return {.arguments = Fingerprint(certificate),
          .how = {.environment = {"OPENSSL_CONF=" + folder.Write("tool.cnf", text)}}};
}

// The certificate file, given to a reader that has gone: to the adapter's own output or, for a
// file that it hands to the tool, to the tool's through the adapter.
Command ToAGoneReader(const ScratchFolder& folder, const std::string& certificate, const std::string& file) {
  folder.Write("CERT.PEM", file);
  return {.arguments = Fingerprint(certificate), .how = {.outputReaderGone = true}};
}

constexpr std::chrono::seconds kFifoLimit{10};

const HandOverCase kHandOverCases[] = {
    {"FifoWithWriterFingerprint",
     [](const ScratchFolder& folder, const std::string&) {
       const std::string fifo = folder.Path() + "/FIFO.PEM";
       mkfifo(fifo.c_str(), 0600);
       return Command{.arguments = Fingerprint(fifo), .how = {.limit = kFifoLimit}, .fifo = fifo,
                      .fifoBytes = GoodCertificateFile()};
     }},
    {"FifoWithWriterConversion",
     [](const ScratchFolder& folder, const std::string& certificate) {
       const std::string fifo = folder.Path() + "/FIFO.RSA";
       mkfifo(fifo.c_str(), 0600);
       return Command{.arguments = Conversion(fifo, certificate), .written = certificate,
                      .how = {.limit = kFifoLimit}, .fifo = fifo, .fifoBytes = OneCertificateBag()};
     }},
    // "file:///folder/CERT.PEM" is the file /folder/CERT.PEM to the tool; as a relative path it
    // would name another certificate, which lies there too.
    {"FileUri",
     [](const ScratchFolder& folder, const std::string& certificate) {
       folder.Write("CERT.PEM", GoodCertificateFile());
       const fs::path decoy = fs::path(folder.Path()) / ("file:" + certificate);
       fs::create_directories(decoy.parent_path());
       std::ofstream(decoy, std::ios::binary) << GoodCertificateFile();
       return Command{.arguments = Fingerprint("file://" + certificate), .how = {.workingFolder = folder.Path()}};
     }},
    {"BaseProviderOnly",
     [](const ScratchFolder& folder, const std::string& certificate) {
       return UnderConfiguration(folder, certificate,
                                 "openssl_conf = init\n[init]\nproviders = providers\n[providers]\nbase = base\n"
                                 "[base]\nactivate = 1\n");
     }},
    {"FipsProperties",
     [](const ScratchFolder& folder, const std::string& certificate) {
       return UnderConfiguration(folder, certificate,
                                 "openssl_conf = init\n[init]\nalg_section = algorithms\n[algorithms]\n"
                                 "default_properties = fips=yes\n");
     }},
    // Far past the size up to which the adapter reads a file whole, and past the address space
    // that both are given, of which the tool needs little for it.
    {"PastTheSizeCap",
     [](const ScratchFolder& folder, const std::string& certificate) {
       const std::string signature = folder.Write("CERT.RSA", OneCertificateBag());
       fs::resize_file(signature, 256 << 20);
       return Command{.arguments = Conversion(signature, certificate), .written = certificate,
                      .how = {.addressSpace = 96 << 20}};
     }},
    {"GoneReaderInProcess",
     [](const ScratchFolder& folder, const std::string& certificate) {
       return ToAGoneReader(folder, certificate, GoodCertificateFile());
     }},
    {"GoneReaderHandedOver",
     [](const ScratchFolder& folder, const std::string& certificate) {
       return ToAGoneReader(folder, certificate, CertificatePem(MakeCertificate({{"CN", MBSTRING_UTF8, "bare"}})));
     }},
};

class OpensslHandOverTest : public OpensslDifferentialTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(OpensslHandOverTest, AnsweredAsTheToolAnswers) { ExpectSame(GetParam().make(folder, certificate)); }

INSTANTIATE_TEST_SUITE_P(Inputs, OpensslHandOverTest, ::testing::ValuesIn(kHandOverCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SystemConfigurationCase {
  const char* name;
  const char* text;
  bool toolStarts;  // false: the tool refuses to start under it
};

void PrintTo(const SystemConfigurationCase& c, std::ostream* out) { *out << c.name; }

const SystemConfigurationCase kSystemConfigurationCases[] = {
    {"TlsSectionMissing", kTlsSectionMissing, false},
    {"TlsSectionEmpty", kTlsSectionEmpty, false},
    {"TlsCommandSectionMissing", kTlsCommandSectionMissing, false},
    {"TlsCommandSectionEmpty", kTlsCommandSectionEmpty, false},
    {"TlsSettingsComplete", kTlsSettingsComplete, true},
};

class OpensslSystemConfigurationTest : public OpensslDifferentialTest,
                                       public ::testing::WithParamInterface<SystemConfigurationCase> {};

// Both command lines under the system configuration file of the row, on inputs that
// openssl.exe does itself under Debian's own file.
TEST_P(OpensslSystemConfigurationTest, AnsweredAsTheToolAnswers) {
  const std::string system = folder.Write("system.cnf", GetParam().text);
  const std::string signature = folder.Write("CERT.RSA", OneCertificateBag());
  const Outcome conversion = ExpectSame(
      Command{.arguments = Conversion(signature, certificate), .written = certificate, .systemConfiguration = system});
  folder.Write("CERT.PEM", GoodCertificateFile());
  const Outcome fingerprint = ExpectSame(Command{.arguments = Fingerprint(certificate), .systemConfiguration = system});
  // The tool did read the row's file in the system's place.
  for (const Outcome* tool : {&conversion, &fingerprint}) {
    if (GetParam().toolStarts) {
      EXPECT_EQ(tool->exitCode, 0) << tool->output;
    } else {
      EXPECT_EQ(tool->exitCode, 1);
      EXPECT_TRUE(tool->output.starts_with("FATAL: Startup failure")) << tool->output;
    }
  }
  EXPECT_EQ(conversion.written.has_value(), GetParam().toolStarts);
  EXPECT_EQ(fingerprint.output.starts_with("MD5 Fingerprint="), GetParam().toolStarts) << fingerprint.output;
}

INSTANTIATE_TEST_SUITE_P(Files, OpensslSystemConfigurationTest, ::testing::ValuesIn(kSystemConfigurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Opens `fifo` for writing, which returns once a reader has opened it; none (an invalid owner)
// when no reader came within `limit`.
plat::UniqueFd OpenWhenRead(const std::string& fifo, std::chrono::seconds limit) {
  std::future<int> opened = std::async(std::launch::async, [&] { return open(fifo.c_str(), O_WRONLY | O_CLOEXEC); });
  if (opened.wait_for(limit) == std::future_status::ready) return plat::UniqueFd(opened.get());
  const plat::UniqueFd reader(open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));  // lets that open return
  plat::UniqueFd(opened.get());
  return plat::UniqueFd();
}

// The processes whose command line is `argv`.
std::vector<pid_t> ProcessesRunning(const std::vector<std::string>& argv) {
  std::string wanted;
  for (const std::string& argument : argv) wanted += argument + '\0';
  std::vector<pid_t> found;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    if (ReadIfThere(entry.path() / "cmdline") == wanted) found.push_back(std::stoi(name));
  }
  return found;
}

struct EndCase {
  const char* name;
  int signal;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// Killed, the adapter cannot pass anything on; asked to end, it passes the request on.
const EndCase kEndCases[] = {{"Killed", SIGKILL}, {"Terminated", SIGTERM}, {"Interrupted", SIGINT}};

// The fingerprint of a named pipe, which the adapter hands to the tool; the tool waits on the
// pipe until the test writes to it.
class AdapterOnAPipeTest : public ::testing::Test {
 protected:
  // Starts the adapter with `ignored` ignored and returns once the tool has opened the pipe.
  void Start(const std::vector<int>& ignored = {}) {
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    command_ = Fingerprint(fifo_);
    command_.insert(command_.begin(), kBundleOpenssl);
    adapter_.emplace(command_, std::vector<std::string>{}, ignored);
    ASSERT_TRUE(adapter_->Started());
    writer_ = OpenWhenRead(fifo_, std::chrono::seconds(10));
    ASSERT_TRUE(writer_.Valid()) << "nobody opened the pipe";
  }

  const ScratchFolder folder_;
  const std::string fifo_ = folder_.Path() + "/FIFO.PEM";
  std::vector<std::string> command_;
  std::optional<RunningProgram> adapter_;
  plat::UniqueFd writer_;
};

class OpensslAdapterEndTest : public AdapterOnAPipeTest, public ::testing::WithParamInterface<EndCase> {};

// The adapter ends while its tool waits, and the tool is gone too.
TEST_P(OpensslAdapterEndTest, LeavesNoToolBehind) {
  ASSERT_NO_FATAL_FAILURE(Start());
  std::vector<std::string> toolCommand = command_;
  toolCommand[0] = SYSTEM_OPENSSL;
  const std::vector<pid_t> tools = ProcessesRunning(toolCommand);
  ASSERT_EQ(tools.size(), 1u);
  const plat::UniqueFd tool = ProcessDescriptor(tools[0]);
  ASSERT_TRUE(tool.Valid());
  adapter_->Signal(GetParam().signal);
  EXPECT_TRUE(adapter_->WaitFor(std::chrono::seconds(10)).has_value());
  pollfd ended{tool.Get(), POLLIN, 0};
  const int ready = plat::RetryAfterSignal([&] { return poll(&ended, 1, 10000); });
  EXPECT_EQ(ready, 1) << "the tool still runs";
  if (ready != 1) kill(tools[0], SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Signals, OpensslAdapterEndTest, ::testing::ValuesIn(kEndCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An adapter started with the hangup ignored (under nohup) leaves it ignored, for its tool too:
// a hangup while the tool waits on a named pipe ends neither, and the fingerprint follows.
TEST_F(AdapterOnAPipeTest, AHangupIgnoredAtStartStaysIgnoredByTheTool) {
  ASSERT_NO_FATAL_FAILURE(Start({SIGHUP}));
  adapter_->Signal(SIGHUP);
  EXPECT_FALSE(adapter_->WaitFor(std::chrono::milliseconds(300)).has_value()) << "the hangup ended it";
  const std::string file = GoodCertificateFile();
  ASSERT_EQ(write(writer_.Get(), file.data(), file.size()), static_cast<ssize_t>(file.size()));
  writer_.Reset();
  const std::optional<int> status = adapter_->WaitFor(std::chrono::seconds(10));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status;
}

}  // namespace
