// The console tool runner on the child program runner_child.exe (found beside the tests by the
// program search): chunking at 2400 bytes, standard error, zero bytes, UTF-8 characters that
// straddle a chunk boundary, programs that cannot be started, exit codes, and that every run
// leaves no child and no descriptor behind.
#include "program_folder_testing.h"
#include "runner.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// What runner_child prints for out=N.
std::string Pattern(size_t size) {
  std::string bytes;
  for (size_t n = 0; n < size; ++n) bytes += static_cast<char>('a' + n % 26);
  return bytes;
}

size_t OpenDescriptors() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Every run must leave the test process as it found it: no child left unreaped, no descriptor
// left open.
class RunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { descriptors = OpenDescriptors(); }
  void TearDown() override {
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    EXPECT_EQ(OpenDescriptors(), descriptors);
  }
  // Runs runner_child with `actions` and records each chunk as a zero-ended text, as the
  // programs' sinks read it.
  std::vector<std::string> Capture(const std::vector<std::string>& actions) {
    std::vector<std::string> chunks;
    RunAndCapture("runner_child", actions, [&](const char* chunk) { chunks.emplace_back(chunk); });
    return chunks;
  }
  size_t descriptors = 0;
};

struct CaptureCase {
  const char* name;
  std::vector<std::string> actions;
  std::string text;                  // all chunks joined
  std::vector<size_t> chunkSizes;    // the size of each chunk, in order
};

const CaptureCase kCaptureCases[] = {
    {"NothingPrinted", {}, "", {}},
    {"Exactly2400", {"out=2400"}, Pattern(2400), {2400}},
    {"Exactly4800", {"out=4800"}, Pattern(4800), {2400, 2400}},
    {"MoreThan2400HeldAtOnePoll", {"out=6000"}, Pattern(6000), {2400, 2400, 1200}},
    {"StandardErrorOnly", {"err=only on standard error"}, "only on standard error", {22}},
    {"ExitCodeNotUsed", {"out=5", "exit=3"}, Pattern(5), {5}},
    {"StandardInputIsThePipe", {"stdin"}, "pipe", {4}},
    // The chunk's text ends at the zero byte; what follows in that chunk is not read.
    {"ZeroByte", {"hex=6162006364"}, "ab", {2}},
    // A character whose bytes straddle byte 2400 is held back for the next chunk whole.
    {"TwoByteCharacterStraddles", {"out=2399", "hex=C3A9"}, Pattern(2399) + "é", {2399, 2}},
    {"ThreeByteCharacterStraddles", {"out=2398", "hex=E4B8AD"}, Pattern(2398) + "中", {2398, 3}},
    {"FourByteCharacterStraddles", {"out=2397", "hex=F09F9880"}, Pattern(2397) + "😀", {2397, 4}},
    {"CharacterStraddlesSecondBoundary", {"out=4799", "hex=C3A9"}, Pattern(4799) + "é", {2400, 2399, 2}},
    // The carried byte comes before a full read of 2400 bytes.
    {"CarriedBytePlusFullRead", {"out=2399", "hex=C3A9", "out=2399"},
     Pattern(2399) + "é" + Pattern(2399), {2399, 2401}},
    // An incomplete character at the very end is still handed on.
    {"IncompleteCharacterAtEnd", {"hex=61C3"}, "a\xC3", {1, 1}},
    // A byte that cannot start a character is not held back.
    {"StrayContinuationBytesNotHeld", {"out=2397", "hex=808080"}, Pattern(2397) + "\x80\x80\x80", {2400}},
};

void PrintTo(const CaptureCase& c, std::ostream* out) { *out << c.name; }

class RunnerCaptureTest : public RunnerTest, public ::testing::WithParamInterface<CaptureCase> {};

TEST_P(RunnerCaptureTest, HandsOnEveryByteInChunks) {
  const CaptureCase& c = GetParam();
  const std::vector<std::string> chunks = Capture(c.actions);
  std::string text;
  std::vector<size_t> sizes;
  for (const std::string& chunk : chunks) {
    text += chunk;
    sizes.push_back(chunk.size());
  }
  EXPECT_EQ(text, c.text);
  EXPECT_EQ(sizes, c.chunkSizes);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerCaptureTest, ::testing::ValuesIn(kCaptureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, OutputLargerThanThePipeArrivesWholeAndInOrder) {
  const std::vector<std::string> chunks = Capture({"out=300000"});
  std::string text;
  for (const std::string& chunk : chunks) {
    EXPECT_LE(chunk.size(), 2400u);
    text += chunk;
  }
  EXPECT_EQ(text, Pattern(300000));
}

TEST_F(RunnerTest, ErrorOfTheSinkPassesOutAndTheChildIsReaped) {
  int calls = 0;
  const auto failing = [&](const char*) {
    ++calls;
    throw std::runtime_error("sink failed");
  };
  EXPECT_THROW(RunAndCapture("runner_child", {"out=6000"}, failing), std::runtime_error);
  // A child that would never end is ended, not waited for, once the sink has failed.
  EXPECT_THROW(RunAndCapture("runner_child", {"out=10", "hang"}, failing), std::runtime_error);
  EXPECT_EQ(calls, 2);
}

TEST_F(RunnerTest, WaitReturnsTheExitCodeAfterTheChildEnded) {
  const ScratchFolder scratch;
  const fs::path marker = fs::path(scratch.Path()) / "marker";
  EXPECT_EQ(RunAndWait({"runner_child", "out=100", "err=x", "touch=" + marker.string(), "exit=7"}, SW_HIDE), 7u);
  std::ifstream in(marker);
  std::string content;
  in >> content;
  EXPECT_EQ(content, "done");
}

struct ExitCase {
  const char* name;
  std::vector<std::string> commandLine;
  uint32_t exitCode;
};

const ExitCase kExitCases[] = {
    {"Zero", {"runner_child"}, 0},
    {"Seven", {"runner_child", "exit=7"}, 7},
    {"TwoHundredFiftyFive", {"runner_child", "exit=255"}, 255},
    {"EndedBySignal", {"runner_child", "term"}, 128 + 15},
    {"FullPath", {TESTBIN_DIR "/runner_child.exe", "exit=4"}, 4},
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class RunnerExitTest : public RunnerTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(RunnerExitTest, ReturnsTheExitCode) {
  EXPECT_EQ(RunAndWait(GetParam().commandLine, SW_HIDE), GetParam().exitCode);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerExitTest, ::testing::ValuesIn(kExitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Programs that the search cannot find, or that cannot be executed: RunAndCapture never calls
// the sink, RunAndWait gives 0.
class RunnerCannotStartTest : public RunnerTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    RunnerTest::SetUp();
    fs::create_directories(folder / "folder.exe");
    std::ofstream(folder / "garbage.exe") << "neither a program nor a script\n";
    fs::permissions(folder / "garbage.exe", fs::perms::owner_all);
    std::ofstream(folder / "plain.exe") << "#!/bin/sh\necho plain\n";
    fs::permissions(folder / "plain.exe", fs::perms::owner_read | fs::perms::owner_write);
    plat::testing::OverrideProgramFolder(folder.string());
  }
  void TearDown() override {
    plat::testing::OverrideProgramFolder("");
    RunnerTest::TearDown();
  }
  const ScratchFolder scratch;
  const fs::path folder{scratch.Path()};
};

TEST_P(RunnerCannotStartTest, NoSinkCallAndExitCodeZero) {
  int calls = 0;
  RunAndCapture(GetParam(), {"x"}, [&](const char*) { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(RunAndWait({GetParam(), "x"}, SW_HIDE), 0u);
}

INSTANTIATE_TEST_SUITE_P(Names, RunnerCannotStartTest,
                         ::testing::Values("no-such-program", "garbage", "plain", "folder",
                                           "/no/such/folder/runner_child"));

}  // namespace
