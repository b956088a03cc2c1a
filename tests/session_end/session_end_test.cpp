// SIGTERM, SIGHUP and SIGINT sent to the real programs, each in a program folder and a TEMP of
// the test's own, on Qt's offscreen platform or on a virtual display: the window closes as by its
// close button, also with a box open at start-up or after a real drag onto the window, so the
// program ends normally and the inspector leaves nothing in TEMP; a signal stops a drop of many
// packages; a second signal, two at once and the display's end leave nothing either; a hangup
// that the starter ignores stays ignored. A real drag of a link or a text onto the window is
// refused there.
#include "bundle_copy.h"
#include "child_process.h"
#include "fixture_facts.h"
#include "scratch_folder.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/inotify.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool HoldsCopy(const std::string& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename() == "pravina3.apk" && entry.file_size() > 0) return true;
  return false;
}

// Waits on the file system's events until the inspector's copy has been written in a folder of
// `temp`; at most `limit`.
bool AwaitCopy(const std::string& temp, std::chrono::milliseconds limit) {
  const plat::UniqueFd events(inotify_init1(IN_CLOEXEC));
  if (!events.Valid() || inotify_add_watch(events.Get(), temp.c_str(), IN_CREATE | IN_ONLYDIR) < 0) return false;
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    // Each folder is watched before it is looked into, so no copy is missed.
    for (const auto& entry : fs::directory_iterator(temp))
      if (entry.is_directory()) inotify_add_watch(events.Get(), entry.path().c_str(), IN_CLOSE_WRITE);
    if (HoldsCopy(temp)) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready{events.Get(), POLLIN, 0};
    if (left <= 0ms || plat::RetryAfterSignal([&] { return poll(&ready, 1, static_cast<int>(left.count())); }) <= 0)
      return false;
    char buffer[4096];
    if (plat::RetryAfterSignal([&] { return read(events.Get(), buffer, sizeof buffer); }) < 0) return false;
  }
}

// Counts the copies that the inspector writes in a folder of `temp` until `program` ends, on the
// file system's events and the program's process descriptor; -1 when the program runs on past
// `limit`. The copy of the first inspection can be missed when it comes before its folder is
// watched.
int CountCopiesUntilEnd(const std::string& temp, RunningProgram& program, std::chrono::milliseconds limit) {
  const plat::UniqueFd events(inotify_init1(IN_CLOEXEC));
  if (!events.Valid() || inotify_add_watch(events.Get(), temp.c_str(), IN_CREATE | IN_ONLYDIR) < 0) return -1;
  const auto end = std::chrono::steady_clock::now() + limit;
  int copies = 0;
  for (;;) {
    for (const auto& entry : fs::directory_iterator(temp))
      if (entry.is_directory()) inotify_add_watch(events.Get(), entry.path().c_str(), IN_CLOSE_WRITE);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready[2] = {{events.Get(), POLLIN, 0}, {program.EndDescriptor(), POLLIN, 0}};
    if (left <= 0ms || plat::RetryAfterSignal([&] { return poll(ready, 2, static_cast<int>(left.count())); }) <= 0)
      return -1;
    if (ready[0].revents & POLLIN) {
      alignas(inotify_event) char buffer[4096];
      const ssize_t size = plat::RetryAfterSignal([&] { return read(events.Get(), buffer, sizeof buffer); });
      for (ssize_t at = 0; at < size;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_CLOSE_WRITE) && event->len && std::string(event->name) == "pravina3.apk") ++copies;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (ready[1].revents & POLLIN) return copies;
  }
}

// Waits until `program` catches `signal`; a program that ends meanwhile ends the wait at once.
bool AwaitCaught(RunningProgram& program, int signal, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!program.Catches(signal)) {
    // The catching has no event to wait for; between looks the wait is on the program's end.
    if (program.WaitFor(10ms) || std::chrono::steady_clock::now() >= end) return false;
  }
  return true;
}

std::string Describe(int status) {
  if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status));
  return "exit code " + std::to_string(WEXITSTATUS(status));
}

class SessionEndTest : public testing::Test {
 protected:
  // The program with its companions in a folder of the test's own.
  std::string Install(const std::string& program) const { return InstallFromBundle(programFolder_, program); }
  std::vector<std::string> Environment() const { return {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=offscreen"}; }

  void ExpectTempEmpty() const {
    EXPECT_TRUE(fs::is_empty(temp_.Path())) << "left in TEMP: " << fs::directory_iterator(temp_.Path())->path();
  }
  // Sends `signal` once `program` catches it and expects the program to end normally.
  void ExpectEndsNormallyAfter(RunningProgram& program, int signal) const {
    ASSERT_TRUE(AwaitCaught(program, signal, 20s)) << "does not catch signal " << signal;
    program.Signal(signal);
    const auto status = program.WaitFor(10s);
    ASSERT_TRUE(status) << "still running";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status);
  }

  ScratchFolder programFolder_, temp_;
};

struct Case {
  const char* name;
  const char* program;
  const char* package;  // the inspector's command line ("" none)
  bool awaitCopy;       // the copy is made before the program waits (idle or in its box)
  int signal;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class SessionEnd : public SessionEndTest, public testing::WithParamInterface<Case> {};

TEST_P(SessionEnd, EndsTheProgramNormallyAndLeavesNothing) {
  const Case& c = GetParam();
  std::vector<std::string> argv = {Install(c.program)};
  if (*c.package) argv.push_back(std::string(FIXTURES_DIR) + "/" + c.package);
  RunningProgram program(argv, Environment());
  ASSERT_TRUE(program.Started());
  if (c.awaitCopy) {
    ASSERT_TRUE(AwaitCopy(temp_.Path(), 20s));
  }
  ExpectEndsNormallyAfter(program, c.signal);
  ExpectTempEmpty();
}

// Idle windows; and the inspector in its start-up with a box open before the window is shown: the
// default error box of a badging it cannot read (after the copy), the box of a signature entry
// that cannot be extracted (before the copy).
const Case kCases[] = {
    {"inspector_idle_sigterm", "pravina", "sample.apk", true, SIGTERM},
    {"inspector_idle_sighup", "pravina", "sample.apk", true, SIGHUP},
    {"inspector_idle_sigint", "pravina", "sample.apk", true, SIGINT},
    {"checker_idle_sigterm", "sorquel", "", false, SIGTERM},
    {"checker_idle_sighup", "sorquel", "", false, SIGHUP},
    {"checker_idle_sigint", "sorquel", "", false, SIGINT},
    {"error_box_at_start_sigterm", "pravina", "sdk_codename.apk", true, SIGTERM},
    {"error_box_at_start_sighup", "pravina", "sdk_codename.apk", true, SIGHUP},
    {"error_box_at_start_sigint", "pravina", "sdk_codename.apk", true, SIGINT},
    {"signature_box_at_start_sigterm", "pravina", "empty_rsa.apk", false, SIGTERM},
    {"signature_box_at_start_sighup", "pravina", "empty_rsa.apk", false, SIGHUP},
    {"signature_box_at_start_sigint", "pravina", "empty_rsa.apk", false, SIGINT},
};

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A session's end sends SIGTERM and then SIGHUP: the second comes during the close, and the
// temporary copy and its folder still go.
TEST_F(SessionEndTest, TermAndHupTogetherLeaveNothing) {
  const std::string inspector = Install("pravina");
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RunningProgram program({inspector, std::string(FIXTURES_DIR) + "/sample.apk"}, Environment());
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(AwaitCopy(temp_.Path(), 20s));
    ASSERT_TRUE(AwaitCaught(program, SIGHUP, 20s));
    program.Signal(SIGTERM);
    program.Signal(SIGHUP);
    ASSERT_TRUE(program.WaitFor(10s)) << "still running";
    ExpectTempEmpty();
  }
}

// Two signals that meet a stopped inspector both come before its close can run: the second ends
// it at once by the action it had before (here the default), its copy and folder removed first.
TEST_F(SessionEndTest, ASecondSignalEndsTheProgramAtOnceAndLeavesNothing) {
  RunningProgram program({Install("pravina"), std::string(FIXTURES_DIR) + "/sample.apk"}, Environment());
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AwaitCopy(temp_.Path(), 20s));
  ASSERT_TRUE(AwaitCaught(program, SIGTERM, 20s));
  program.Signal(SIGSTOP);
  program.Signal(SIGTERM);
  program.Signal(SIGINT);
  program.Signal(SIGCONT);
  const auto status = program.WaitFor(10s);
  ASSERT_TRUE(status) << "still running";
  EXPECT_TRUE(WIFSIGNALED(*status) && (WTERMSIG(*status) == SIGTERM || WTERMSIG(*status) == SIGINT))
      << Describe(*status);
  ExpectTempEmpty();
}

struct DropCase {
  const char* name;
  const char* program;
  bool withOpenssl;     // without it the checker's fingerprint shows a box
  const char* dropped;  // a fixture, or "note.txt", a text file (the inspector's box for it)
  int signal;
};

void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class BoxAfterDrop : public SessionEndTest, public testing::WithParamInterface<DropCase> {};

// A real drag onto the window on a virtual display brings up a box; a signal then ends the
// program normally.
TEST_P(BoxAfterDrop, EndsTheProgramNormallyAndLeavesNothing) {
  const DropCase& c = GetParam();
  auto display = window_test::VirtualDisplay::Start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::string program = Install(c.program);
  if (!c.withOpenssl) fs::remove(programFolder_.Path() + "/openssl.exe");
  RunningProgram running({program}, {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display->Name()});
  ASSERT_TRUE(running.Started());
  ASSERT_TRUE(AwaitCaught(running, c.signal, 20s));
  const std::string dropped =
      std::string(c.dropped) == "note.txt" ? programFolder_.Write(c.dropped, "no package\n") : Fixture(c.dropped);
  RunningProgram drag({std::string(TESTBIN_DIR) + "/xdnd_drop", std::to_string(running.Pid()), dropped},
                      {"DISPLAY=" + display->Name()});
  const auto dragged = drag.WaitFor(20s);
  ASSERT_TRUE(dragged && WIFEXITED(*dragged) && WEXITSTATUS(*dragged) == 0) << "no box after the drop";
  ExpectEndsNormallyAfter(running, c.signal);
  ExpectTempEmpty();
}

const DropCase kDropCases[] = {
    {"inspector_sigterm", "pravina", true, "note.txt", SIGTERM},
    {"inspector_sighup", "pravina", true, "note.txt", SIGHUP},
    {"inspector_sigint", "pravina", true, "note.txt", SIGINT},
    {"checker_sigterm", "sorquel", false, "rsa.apk", SIGTERM},
    {"checker_sighup", "sorquel", false, "rsa.apk", SIGHUP},
    {"checker_sigint", "sorquel", false, "rsa.apk", SIGINT},
};

INSTANTIATE_TEST_SUITE_P(Signals, BoxAfterDrop, testing::ValuesIn(kDropCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForeignDragCase {
  const char* name;
  const char* program;
  const char* kind;  // xdnd_drop's option: a link as a browser offers it, or a text
  const char* item;
};

void PrintTo(const ForeignDragCase& c, std::ostream* out) { *out << c.name; }

class ForeignDrag : public SessionEndTest, public testing::WithParamInterface<ForeignDragCase> {};

// A real drag of a link or a text onto the middle of the window (the checker's fingerprint field)
// is refused, so nothing is dropped; a file dragged there afterwards is taken and brings up its
// box (the checker's without openssl.exe, the inspector's for a file that is no package).
TEST_P(ForeignDrag, IsRefusedWhereAFileIsTaken) {
  const ForeignDragCase& c = GetParam();
  auto display = window_test::VirtualDisplay::Start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  const std::string program = Install(c.program);
  const bool checker = std::string(c.program) == "sorquel";
  if (checker) fs::remove(programFolder_.Path() + "/openssl.exe");
  RunningProgram running({program}, {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display->Name()});
  ASSERT_TRUE(running.Started());
  ASSERT_TRUE(AwaitCaught(running, SIGTERM, 20s));
  const std::string xdndDrop = std::string(TESTBIN_DIR) + "/xdnd_drop";
  RunningProgram foreign({xdndDrop, "--no-box", c.kind, std::to_string(running.Pid()), c.item},
                         {"DISPLAY=" + display->Name()});
  const auto refused = foreign.WaitFor(20s);
  ASSERT_TRUE(refused && WIFEXITED(*refused)) << "the drag did not end";
  EXPECT_EQ(WEXITSTATUS(*refused), 1) << "the window did not refuse the drag";
  const std::string file = checker ? Fixture("rsa.apk") : programFolder_.Write("note.txt", "no package\n");
  RunningProgram files({xdndDrop, std::to_string(running.Pid()), file}, {"DISPLAY=" + display->Name()});
  const auto taken = files.WaitFor(20s);
  ASSERT_TRUE(taken && WIFEXITED(*taken) && WEXITSTATUS(*taken) == 0) << "no box after the file's drop: " << (taken ? Describe(*taken) : "still running");
  ExpectEndsNormallyAfter(running, SIGTERM);
}

const ForeignDragCase kForeignDragCases[] = {
    {"checker_link", "sorquel", "--link", "http://example.com/x/app.apk"},
    {"checker_text", "sorquel", "--text", "dragged text"},
    {"inspector_link", "pravina", "--link", "http://example.com/x/app.apk"},
    {"inspector_text", "pravina", "--text", "dragged text"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ForeignDrag, testing::ValuesIn(kForeignDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal during a drop of many packages: the drop starts no further package, so the box that its
// last file would bring up never comes, and the program ends normally.
TEST_F(SessionEndTest, ASignalStopsADropOfManyPackages) {
  auto display = window_test::VirtualDisplay::Start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  RunningProgram program({Install("pravina")},
                         {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display->Name()});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AwaitCaught(program, SIGTERM, 20s));
  constexpr int kPackages = 20;
  std::vector<std::string> drag = {std::string(TESTBIN_DIR) + "/xdnd_drop", "--no-box", std::to_string(program.Pid())};
  for (int i = 0; i < kPackages; ++i) drag.push_back(programFolder_.Copy(Fixture("sample.apk"), std::string("p").append(std::to_string(i)).append(".apk")));
  drag.push_back(programFolder_.Write("note.txt", "no package\n"));
  RunningProgram dragging(drag, {"DISPLAY=" + display->Name()});
  const auto dragged = dragging.WaitFor(20s);
  ASSERT_TRUE(dragged && WIFEXITED(*dragged) && WEXITSTATUS(*dragged) == 0) << "the drop was not taken";
  program.Signal(SIGTERM);
  const int copies = CountCopiesUntilEnd(temp_.Path(), program, 10s);
  ASSERT_GE(copies, 0) << "still running";
  EXPECT_LT(copies, kPackages - 1) << "the drop went on after the signal";
  const auto status = program.WaitFor(0ms);
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << Describe(*status);
  ExpectTempEmpty();
}

// Qt ends the process itself when the display goes away; the copy and its folder go first.
TEST_F(SessionEndTest, TheDisplaysEndLeavesNothing) {
  auto display = window_test::VirtualDisplay::Start();
  ASSERT_TRUE(display) << "Xvfb did not start";
  RunningProgram program({Install("pravina"), std::string(FIXTURES_DIR) + "/sample.apk"},
                         {"TEMP=" + temp_.Path(), "QT_QPA_PLATFORM=xcb", "DISPLAY=" + display->Name()});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AwaitCopy(temp_.Path(), 20s));
  ASSERT_TRUE(AwaitCaught(program, SIGTERM, 20s));
  display.reset();
  const auto status = program.WaitFor(10s);
  ASSERT_TRUE(status) << "still running without its display";
  ExpectTempEmpty();
}

// Started with SIGHUP ignored (nohup, or a shell's job): a hangup leaves the window open, and the
// other signals still end the program.
TEST_F(SessionEndTest, AHangupIgnoredByTheStarterStaysIgnored) {
  RunningProgram program({Install("sorquel")}, Environment(), {SIGHUP});
  ASSERT_TRUE(program.Started());
  ASSERT_TRUE(AwaitCaught(program, SIGTERM, 20s));
  EXPECT_FALSE(program.Catches(SIGHUP));
  program.Signal(SIGHUP);
  EXPECT_FALSE(program.WaitFor(1s)) << "the hangup ended the program";
  ExpectEndsNormallyAfter(program, SIGTERM);
}

}  // namespace
