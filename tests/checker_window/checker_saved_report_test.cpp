// The report as the real checker saves it on a virtual X display, under the locale setups that
// users have: a package under a Chinese folder dropped on the window, "另存为", the dialog's
// default name taken; the file decoded (strictly, by Python's codecs) from the character set of
// the locale that the environment names for the character type must give the report back, with
// "?" where the set lacks a character.
#include "await_condition.h"
#include "bundle_copy.h"
#include "child_process.h"
#include "fixture_facts.h"
#include "scratch_folder.h"
#include "test_locales.h"
#include "test_program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>

namespace {

using namespace std::chrono_literals;

// The "另存为" button of the long form, from the window's top-left corner (the title bar is 30
// pixels high).
constexpr int kSaveButtonX = 24 + 40, kSaveButtonY = 30 + 472 + 15;

struct LocaleCase {
  const char* name;
  std::vector<std::pair<const char*, std::string>> variables;  // every other locale variable is unset
  std::vector<std::string> generated;                          // the test locales that the C library has
  const char* codec;                                           // the file's character set, as Python names it
  const char* folder;                                          // "签名" as the file gives it back
};

void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class SavedReport : public testing::TestWithParam<LocaleCase> {
 protected:
  // The test's tools run on the display, in the test's own locale.
  CapturedRun Run(std::vector<std::string> argv) {
    return RunCaptured({.argv = std::move(argv), .environment = env_, .errorWithOutput = true});
  }
  // The shown windows of process `pid`.
  std::vector<std::string> WindowsOf(pid_t pid) {
    std::istringstream lines(Run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}).out);
    std::vector<std::string> windows;
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) windows.push_back(line);
    return windows;
  }

  std::vector<std::string> env_;
};

TEST_P(SavedReport, IsInTheCharacterSetOfTheLocaleNamedForTheCharacterType) {
  const LocaleCase& c = GetParam();
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  ScratchFolder program, work, home;
  std::filesystem::create_directory(work.Path() + "/签名");
  const std::string package = work.Copy(Fixture("rsa.apk"), "签名/rsa.apk");
  const std::string other = work.Write("note.txt", "not a package\n");

  env_ = {"DISPLAY=" + display->Name()};
  // Qt's file dialog keeps what it last showed in the user's settings: a home of the test's own.
  std::vector<std::string> environment = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb", "HOME=" + home.Path(),
                                          "XDG_CONFIG_HOME=" + home.Path() + "/.config"};
  const std::vector<std::string> locale = LocaleSetup{c.variables, c.generated}.Environment();
  environment.insert(environment.end(), locale.begin(), locale.end());

  // The save dialog opens in the program's working folder.
  RunningProgram checker({"/usr/bin/env", "-C", work.Path(), InstallFromBundle(program, "sorquel")}, environment);
  ASSERT_TRUE(checker.Started());
  std::string window;
  ASSERT_TRUE(Await(
      [&] {
        const std::vector<std::string> shown = WindowsOf(checker.Pid());
        if (!shown.empty()) window = shown[0];
        return !window.empty();
      },
      20s))
      << "no window";
  // Two files: the long form, with the report and its save button; the report lists the package.
  const auto drop =
      Run({std::string(TESTBIN_DIR) + "/xdnd_drop", "--no-box", std::to_string(checker.Pid()), package, other});
  ASSERT_EQ(drop.exitCode, 0) << drop.out;
  const auto longForm = [&] {
    return Run({"xdotool", "getwindowgeometry", "--shell", window}).out.find("HEIGHT=548\n") != std::string::npos;
  };
  ASSERT_TRUE(Await(longForm, 20s)) << "no long form";
  ASSERT_EQ(Run({"xdotool", "mousemove", "--sync", "--window", window, std::to_string(kSaveButtonX),
                 std::to_string(kSaveButtonY), "click", "1"})
                .exitCode,
            0);
  std::string dialog;
  ASSERT_TRUE(Await(
      [&] {
        for (const std::string& shown : WindowsOf(checker.Pid()))
          if (shown != window) dialog = shown;
        return !dialog.empty();
      },
      20s))
      << "no save dialog";
  ASSERT_EQ(Run({"xdotool", "windowfocus", "--sync", dialog, "key", "Return"}).exitCode, 0);
  const std::string saved = work.Path() + "/SignMd5CheckResult.txt";
  ASSERT_TRUE(Await([&] { return WindowsOf(checker.Pid()).size() == 1; }, 20s)) << "the dialog stays";
  // The handler writes the file once its dialog has closed; the session's end that follows is
  // handled after the handler has returned.
  checker.Signal(SIGTERM);
  ASSERT_TRUE(checker.WaitFor(30s)) << "still running";
  ASSERT_TRUE(std::filesystem::exists(saved)) << "nothing saved";

  const auto decoded =
      Run({"python3", "-c",
           "import sys; sys.stdout.buffer.write(open(sys.argv[1], 'rb').read().decode(sys.argv[2]).encode())", saved,
           c.codec});
  ASSERT_EQ(decoded.exitCode, 0) << "not " << c.codec << ": " << decoded.out;
  EXPECT_EQ(decoded.out, work.Path() + "/" + c.folder + "/rsa.apk\r\n" + FixtureFirstCertMd5("rsa.apk") +
                                "\r\n\r\n" + std::string(90, '-') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Setups, SavedReport,
    testing::Values(LocaleCase{"c_utf8_beside_a_missing_time_locale",
                               {{"LANG", "C.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                               {},
                               "utf-8",
                               "签名"},
                    LocaleCase{"c_utf8_beside_missing_messages",
                               {{"LANG", "C.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}},
                               {},
                               "utf-8",
                               "签名"},
                    LocaleCase{"c_utf8_ctype_beside_a_missing_gbk_lang",
                               {{"LANG", "zh_CN.GBK"}, {"LC_CTYPE", "C.UTF-8"}},
                               {},
                               "utf-8",
                               "签名"},
                    // What a Python launcher's locale coercion hands on.
                    LocaleCase{"coerced_ctype_beside_a_missing_lang",
                               {{"LANG", "zh_CN.UTF-8"}, {"LC_CTYPE", "C.UTF-8"}},
                               {},
                               "utf-8",
                               "签名"},
                    LocaleCase{"generated_utf8_beside_a_missing_time_locale",
                               {{"LANG", "zh_CN.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                               {"zh_CN.UTF-8"},
                               "utf-8",
                               "签名"},
                    LocaleCase{"generated_gbk_ctype_beside_a_missing_lang",
                               {{"LANG", "zh_CN.UTF-8"}, {"LC_CTYPE", "zh_CN.GBK"}},
                               {"zh_CN.GBK"},
                               "gbk",
                               "签名"},
                    // Not generated: the set comes from the name. ISO-2022-JP lacks "签".
                    LocaleCase{"gbk_by_name", {{"LANG", "zh_CN.GBK"}}, {}, "gbk", "签名"},
                    LocaleCase{"stateful_set_by_name", {{"LANG", "ja_JP.ISO-2022-JP"}}, {}, "iso2022_jp", "?名"}),
    [](const testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

}  // namespace
