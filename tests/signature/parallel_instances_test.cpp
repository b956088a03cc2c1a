// Several instances of each program fingerprinting at the same time in one program folder, as
// when the file manager opens several packages at once: their signature entries share the name
// META-INF\CERT.RSA, so their scratch files share names too, and each instance must still give
// its own package's fingerprint and never wait on another instance's message box.
#include "apk_sign.h"
#include "forked_child.h"
#include "posix_primitives.h"
#include "private_program_folder.h"
#include "program_folder_testing.h"
#include "recording_user.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <poll.h>
#include <vector>

namespace {

constexpr int kInstances = 8;
constexpr int kRounds = 4;

struct ProgramCase {
  const char* name;
  Program program;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class ParallelInstancesTest : public testing::TestWithParam<ProgramCase> {};

TEST_P(ParallelInstancesTest, EachInstanceGetsItsOwnPackagesFingerprint) {
  const PrivateProgramFolder folder(kCompanions);
  const struct {
    const char* package;
    char certificate;
  } kPackages[] = {{"one_rsa", 'A'}, {"one_rsa_b", 'B'}};
  int mixed = 0;
  for (int round = 0; round < kRounds; ++round) {
    StartGate gate;
    std::vector<std::unique_ptr<ForkedChild>> children;
    for (int i = 0; i < kInstances; ++i) {
      const std::string apk = Package(kPackages[i % 2].package);
      children.push_back(std::make_unique<ForkedChild>([&gate, apk, &folder] {
        gate.Pass();
        return FingerprintOutcome(GetParam().program, apk, folder.Path());
      }));
    }
    gate.Open();
    for (int i = 0; i < kInstances; ++i) {
      const ForkedChild::Outcome outcome = children[i]->Wait();
      EXPECT_TRUE(outcome.exited);
      const std::string expected = CertificateMd5(kPackages[i % 2].certificate) + "\n";
      if (outcome.output != expected) {
        ++mixed;
        ADD_FAILURE() << "round " << round << ", instance " << i << ": " << outcome.output;
      }
    }
  }
  EXPECT_EQ(mixed, 0) << "of " << kRounds * kInstances << " results";
  EXPECT_EQ(folder.Files(), kCompanions);
}

INSTANTIATE_TEST_SUITE_P(Programs, ParallelInstancesTest,
                         testing::Values(ProgramCase{"inspector", Program::Inspector},
                                         ProgramCase{"checker", Program::Checker}),
                         [](const auto& info) { return std::string(info.param.name); });

// A user who keeps the first message box open until the test closes it, and tells the test
// when it opens. The wait is bounded, so that an instance shut out by the open box fails the
// test instead of hanging it.
class WaitingUser : public RecordingUser {
 public:
  WaitingUser(int opened, int closed) : opened_(opened), closed_(closed) {}
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    RecordingUser::MessageBox(text, caption, icon, buttons, owner);
    (void)!write(opened_, "o", 1);
    pollfd wait{closed_, POLLIN, 0};
    plat::RetryAfterSignal([&] { return poll(&wait, 1, 60000); });
    closedByTest = wait.revents != 0;
    return plat::MsgResult::Ok;
  }
  bool closedByTest = false;

 private:
  int opened_, closed_;
};

struct BoxCase {
  const char* name;
  const char* package;
  bool withOpenssl;  // in the program folder of the instance whose box stays open
  const char* box;
};

void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class OpenBoxTest : public testing::TestWithParam<BoxCase> {};

// One instance's box is open while another instance fingerprints in the same scratch folder.
TEST_P(OpenBoxTest, AnOpenBoxHoldsNoOtherInstanceBack) {
  const BoxCase& c = GetParam();
  const PrivateProgramFolder boxFolder(c.withOpenssl ? kCompanions : kWithoutOpenssl);
  const PrivateProgramFolder folder(kCompanions);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const plat::UniqueFd openedRead(ends[0]);
  plat::UniqueFd openedWrite(ends[1]);
  ASSERT_EQ(pipe(ends), 0);
  const plat::UniqueFd closedRead(ends[0]), closedWrite(ends[1]);
  ForkedChild waiting([&] {
    plat::testing::OverrideProgramFolder(boxFolder.Path());
    WaitingUser user(openedWrite.Get(), closedRead.Get());
    TMemoryStream buffer;
    std::string result;
    inspector::GetApkMD5Sign(buffer, Package(c.package), folder.Path(), result);
    return (user.closedByTest ? "closed by the test: " : "waited out: ") + user.boxes.at(0).text;
  });
  openedWrite.Reset();
  char byte;
  ASSERT_EQ(read(openedRead.Get(), &byte, 1), 1) << "no box opened";
  ForkedChild other([&] { return FingerprintOutcome(Program::Inspector, Package("one_rsa_b"), folder.Path()); });
  EXPECT_EQ(other.Wait().output, CertificateMd5('B') + "\n");
  ASSERT_EQ(write(closedWrite.Get(), "c", 1), 1);
  EXPECT_EQ(waiting.Wait().output, std::string("closed by the test: ") + c.box);
}

const BoxCase kBoxCases[] = {
    {"missing_openssl", "one_rsa", false, "openssl.exe文件丢失，请重新安装本程序"},
    {"missing_signature_file", "empty_rsa", true, "获取RSA文件失败！"},
};

INSTANTIATE_TEST_SUITE_P(Boxes, OpenBoxTest, testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
