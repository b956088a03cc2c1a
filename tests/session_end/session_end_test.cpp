// SIGTERM, SIGHUP and SIGINT sent to the real programs, each in a program folder and a TEMP of
// the test's own on Qt's offscreen platform: the window closes as by its close button, so the
// program ends normally and the inspector leaves nothing in TEMP; a second signal still ends a
// program at once.
#include "running_program.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Waits until `ready` holds, for at most `limit`; whether it did.
template <typename Condition>
bool Await(Condition ready, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

bool HoldsCopy(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename() == "pravina3.apk" && entry.file_size() > 0) return true;
  return false;
}

struct Case {
  const char* name;
  const char* program;
  bool inspect;  // the inspector, started on a package
  int signal;
};

class SessionEnd : public testing::TestWithParam<Case> {
 protected:
  // The program with its companions in a folder of the test's own.
  std::string Install(const std::string& program) const {
    for (const std::string& file : {program, std::string("7z.dll"), std::string("aapt.exe"), std::string("openssl.exe")})
      programFolder_.Copy(std::string(BUNDLE_DIR) + "/" + file, file);
    return programFolder_.Path() + "/" + program;
  }
  std::vector<std::string> Environment() const { return {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=offscreen"}; }

  ScratchFolder programFolder_, temp_;
};

TEST_P(SessionEnd, ClosesTheWindowAndTheProgramEndsNormally) {
  const Case& c = GetParam();
  std::vector<std::string> argv = {Install(c.program)};
  if (c.inspect) argv.push_back(std::string(FIXTURES_DIR) + "/sample.apk");
  RunningProgram program(argv, Environment());
  ASSERT_TRUE(program.Started());
  if (c.inspect) {
    ASSERT_TRUE(Await([&] { return HoldsCopy(temp_.Path()); }, 20s));
  }
  Await([&] { return program.Catches(c.signal); }, 10s);
  program.Signal(c.signal);
  const auto status = program.WaitFor(30s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << (WIFSIGNALED(*status) ? "ended by signal " + std::to_string(WTERMSIG(*status)) : "exit code");
  EXPECT_TRUE(fs::is_empty(temp_.Path())) << "left in TEMP: " << fs::directory_iterator(temp_.Path())->path();
}

const Case kCases[] = {
    {"inspector_sigterm", "pravina", true, SIGTERM},
    {"inspector_sighup", "pravina", true, SIGHUP},
    {"inspector_sigint", "pravina", true, SIGINT},
    {"checker_sigterm", "sorquel", false, SIGTERM},
    {"checker_sighup", "sorquel", false, SIGHUP},
    {"checker_sigint", "sorquel", false, SIGINT},
};

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The inspector stays in its start-up while the default error box of a path that names no file
// waits for an answer: the first signal is kept for the window that is not yet shown, and the
// second one ends the program by its default action.
TEST_F(SessionEnd, ASecondSignalEndsTheProgramAtOnce) {
  RunningProgram program({Install("pravina"), "/nonexistent/none.apk"}, Environment());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(Await([&] { return program.Catches(SIGTERM); }, 20s));
  program.Signal(SIGTERM);
  ASSERT_TRUE(Await([&] { return !program.Catches(SIGTERM); }, 10s));
  ASSERT_FALSE(program.WaitFor(200ms)) << "the first signal ended the program";
  program.Signal(SIGTERM);
  const auto status = program.WaitFor(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
}

}  // namespace
