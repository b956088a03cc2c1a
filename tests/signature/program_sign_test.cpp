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
#include "forked_child.h"
#include "scratch_folder.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <grp.h>
#include <sys/stat.h>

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

// The user whom a bundle installed for all users runs for: an unprivileged one when the test
// runs privileged, since the privileged one may write anywhere.
uid_t RoutineUser() { return geteuid() == 0 ? 65534 : geteuid(); }

// In a forked child: becomes RoutineUser().
bool BecomeRoutineUser() {
  return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0);
}

// A program folder that the routine's user cannot write, and a folder of that user's (its
// runtime folder, or the temporary folder) with a package in it.
struct SystemWideInstall {
  explicit SystemWideInstall(mode_t userFolderMode) {
    package = userFolder.Copy(Package("one_rsa"), "one_rsa.apk");
    chmod(program.Path().c_str(), 0555);
    chmod(userFolder.Path().c_str(), userFolderMode);
    if (geteuid() == 0) {
      EXPECT_EQ(chown(userFolder.Path().c_str(), RoutineUser(), RoutineUser()), 0);
    }
    privateFolder = userFolder.Path() + "/pravina-scratch-" + std::to_string(RoutineUser());
  }
  ~SystemWideInstall() { chmod(program.Path().c_str(), 0700); }

  const PrivateProgramFolder program{kCompanions};
  const ScratchFolder userFolder;
  std::string package, privateFolder;
};

// The scratch files go to the user's own private folder, in XDG_RUNTIME_DIR or else in the
// temporary folder, and nothing is left in either.
TEST_P(ProgramSignTest, AProgramFolderThatCannotBeWrittenUsesTheUsersOwnFolder) {
  for (const bool runtimeFolder : {true, false}) {
    SCOPED_TRACE(runtimeFolder ? "XDG_RUNTIME_DIR" : "temporary folder");
    const SystemWideInstall install(runtimeFolder ? 0700 : 01777);
    ForkedChild child([&]() -> std::string {
      if (runtimeFolder) {
        setenv("XDG_RUNTIME_DIR", install.userFolder.Path().c_str(), 1);
      } else {
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TEMP", install.userFolder.Path().c_str(), 1);
      }
      if (!BecomeRoutineUser()) return "cannot drop privileges";
      return FingerprintOutcome(GetParam(), install.package, install.program.Path());
    });
    const ForkedChild::Outcome outcome = child.Wait();
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output, CertificateMd5('A') + "\n");
    EXPECT_EQ(install.program.Files(), kCompanions);
    struct stat info;
    ASSERT_EQ(lstat(install.privateFolder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    EXPECT_EQ(info.st_uid, RoutineUser());
    EXPECT_TRUE(std::filesystem::is_empty(install.privateFolder));
  }
}

// What stands at the private folder's name and is not a folder of the user's own that no one
// else may enter is never written into: the routine stops with the signature file's error.
TEST_P(ProgramSignTest, APrivateFolderThatIsNotTheUsersOwnIsRefused) {
  const struct {
    const char* name;
    int error;
    void (*plant)(const std::string& at, const std::string& elsewhere);
  } kCases[] = {
      {"a link to a folder", ENOTDIR,
       [](const std::string& at, const std::string& elsewhere) { std::filesystem::create_directory_symlink(elsewhere, at); }},
      {"a file", ENOTDIR, [](const std::string& at, const std::string&) { std::ofstream(at) << "x"; }},
      {"a folder others may enter", EACCES,
       [](const std::string& at, const std::string&) {
         std::filesystem::create_directory(at);
         chmod(at.c_str(), 0777);
         if (geteuid() == 0) {
           EXPECT_EQ(chown(at.c_str(), RoutineUser(), RoutineUser()), 0);
         }
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const SystemWideInstall install(0700);
    const ScratchFolder elsewhere;
    chmod(elsewhere.Path().c_str(), 0777);
    c.plant(install.privateFolder, elsewhere.Path());
    ForkedChild child([&]() -> std::string {
      setenv("XDG_RUNTIME_DIR", install.userFolder.Path().c_str(), 1);
      if (!BecomeRoutineUser()) return "cannot drop privileges";
      return FingerprintOutcome(GetParam(), install.package, install.program.Path());
    });
    const ForkedChild::Outcome outcome = child.Wait();
    EXPECT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.output,
              "raised: " + std::string(FileCreateError(install.privateFolder + "/CERT.RSA", c.error).what()) + "\n");
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.Path()));
    EXPECT_EQ(install.program.Files(), kCompanions);
  }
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
