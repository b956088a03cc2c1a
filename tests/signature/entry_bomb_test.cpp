// Packages of a few MB whose signature entry inflates to GBs, fingerprinted by each program in
// a process of its own: the entry counts as one that gives no bytes, the process stays small,
// and nothing large is written to the program folder.
#include "forked_child.h"
#include "private_program_folder.h"
#include "sign_test_support.h"

#include <gtest/gtest.h>

namespace {

// Far below what extracting the entry would take, far above what the routines need.
constexpr long kPeakKilobytes = 100'000'000 / 1024;
// No file beyond this may be written; the scratch files of a real entry take a few KB.
constexpr rlim_t kFileSizeLimit = 16 << 20;

struct BombCase {
  const char* name;
  Program program;
  const char* package;
};

void PrintTo(const BombCase& c, std::ostream* out) { *out << c.name; }

class EntryBombTest : public testing::TestWithParam<BombCase> {};

TEST_P(EntryBombTest, GivesNoBytesInLittleMemory) {
  const BombCase& c = GetParam();
  const PrivateProgramFolder folder(kCompanions);
  ForkedChild child([&] {
    LimitFileSize(kFileSizeLimit);
    return FingerprintOutcome(c.program, Package(c.package), folder.Path());
  });
  const ForkedChild::Outcome outcome = child.Wait();
  EXPECT_TRUE(outcome.exited);
  // The outcome of an entry that extracts to no bytes.
  EXPECT_EQ(outcome.output, "box: 获取RSA文件失败！\n");
  EXPECT_LT(outcome.peakKilobytes, kPeakKilobytes);
  RecordProperty("peak_kilobytes", std::to_string(outcome.peakKilobytes));
  EXPECT_EQ(folder.Files(), kCompanions);
}

const BombCase kBombCases[] = {
    {"inspector_stated_size", Program::Inspector, "bomb_rsa"},
    {"inspector_lying_header", Program::Inspector, "bomb_rsa_lying"},
    {"checker_stated_size", Program::Checker, "bomb_rsa"},
    {"checker_lying_header", Program::Checker, "bomb_rsa_lying"},
};

INSTANTIATE_TEST_SUITE_P(Bombs, EntryBombTest, testing::ValuesIn(kBombCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
