// Start-up of the inspector: the companion-file check, the command line's copypname and path
// modes, and the close handler. A process end is observed in death tests (the recorder writes
// what it showed to standard error) and, for the clipboard that must outlive the process, by
// running the real program on a virtual X display.
#include "window_fixture.h"

#include "bundle_copy.h"
#include "child_process.h"
#include "configuration.h"
#include "temp_copy.h"
#include "test_program.h"
#include "text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

using namespace inspector;

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using window_test::EchoingUser;
using window_test::NewWindow;

// Builds the exact line that the death test's child writes to standard error for the companion
// check's box: an error icon, the caption 错误, no owner and a hidden window, then the file's name
// joined directly to the fixed Chinese message.
std::string MissingBox(const std::string& name) {
  return "BOX caption=错误 icon=Error owner=none window=hidden text=" + name + "文件丢失，请重新安装本程序\n";
}

// The parameter indexes SelfFileList; the values 0, 1 and 2 leave each of the three companions out
// once.
class CompanionCheck : public ::testing::TestWithParam<size_t> {};

TEST_P(CompanionCheck, AMissingCompanionIsNamedAndTheProgramEndsWithoutShowingTheWindow) {
  const std::vector<std::string> companions = SelfFileList();
  // Guards the index, so a shorter list fails here instead of reading past the vector.
  ASSERT_LT(GetParam(), companions.size());
  const std::string missing = companions[GetParam()];
  ScratchFolder folder;
  // Each companion that is present is written as an empty file, so only its presence is checked,
  // not its content.
  for (const std::string& name : companions)
    if (name != missing) folder.Write(name, "");
  window_test::ProgramFolderOverride programFolder(folder.Path());
  EchoingUser user;
  // The child must end with code 0 after showing the box, and must show no CLIPBOARD line, so
  // nothing is copied before the check ends the process.
  EXPECT_EXIT(NewWindow(), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr(MissingBox(missing)), Not(HasSubstr("CLIPBOARD"))));
}

INSTANTIATE_TEST_SUITE_P(EachCompanion, CompanionCheck, ::testing::Values(0u, 1u, 2u));

// Only companions[0] is written, so both 1 and 2 are missing; the box names companions[1] and no
// message names companions[2], so the check stops at the first gap in list order.
TEST(CompanionCheckOrder, OnlyTheFirstMissingFileInListOrderIsReported) {
  const std::vector<std::string> companions = SelfFileList();
  ASSERT_EQ(companions.size(), 3u);
  ScratchFolder folder;
  folder.Write(companions[0], "");
  window_test::ProgramFolderOverride programFolder(folder.Path());
  EchoingUser user;
  EXPECT_EXIT(NewWindow(), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr(MissingBox(companions[1])), Not(HasSubstr(companions[2] + "文件丢失"))));
}

TEST(CompanionCheckOrder, AFolderOfThatNameDoesNotCount) {
  const std::vector<std::string> companions = SelfFileList();
  ScratchFolder folder;
  for (size_t i = 0; i < companions.size(); ++i) {
    // companions[1] exists as a directory while the others are files; the box still names it, so
    // only a file satisfies the check.
    if (i == 1)
      std::filesystem::create_directory(folder.Path() + "/" + companions[i]);
    else
      folder.Write(companions[i], "");
  }
  window_test::ProgramFolderOverride programFolder(folder.Path());
  EchoingUser user;
  EXPECT_EXIT(NewWindow(), ::testing::ExitedWithCode(0), HasSubstr(MissingBox(companions[1])));
}

// The parameter is the command word in different letter cases.
class CopyPackageNameWord : public ::testing::TestWithParam<const char*> {};

// The folders of temporary copies in TEMP, which the death test's child shares with this process.
std::vector<std::filesystem::path> CopyFolders() {
  std::vector<std::filesystem::path> entries;
  // Lists the entries of the TEMP folder whose names begin with "pravina-"; sorting makes two
  // snapshots comparable whatever order the directory is read in.
  for (const auto& entry : std::filesystem::directory_iterator(std::getenv("TEMP")))
    if (entry.path().filename().string().starts_with("pravina-")) entries.push_back(entry.path());
  std::sort(entries.begin(), entries.end());
  return entries;
}

TEST_P(CopyPackageNameWord, PutsThePackageNameOnTheClipboardAndEndsWithoutAWindow) {
  const std::string package = FixtureFacts("rsa.apk").at("package");
  // Taken before the run, so folders left by other runs do not affect the comparison.
  const auto before = CopyFolders();
  EchoingUser user;
  // The child must print the package name inside CLIPBOARD=[...] and show no box of any kind.
  EXPECT_EXIT(NewWindow({GetParam(), Fixture("rsa.apk")}), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr("CLIPBOARD=[" + package + "]\n"), Not(HasSubstr("BOX"))));
  // The process's copy and its folder went with it, although no close handler ran.
  EXPECT_EQ(CopyFolders(), before);
}

// All three spellings must be accepted, so the word is matched without regard to case.
INSTANTIATE_TEST_SUITE_P(AnyCase, CopyPackageNameWord, ::testing::Values("copypname", "COPYPNAME", "CopyPName"));

TEST(CopyPackageName, APackageWithoutNameLeavesAnEmptyClipboardAndWarns) {
  // An archive with no entries: aapt finds no manifest, so no package name.
  ScratchFolder folder;
  // A 22-byte file written into the scratch folder; Write returns its path.
  const std::string empty = folder.Write("empty.apk", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EchoingUser user;
  // Even without a name the clipboard is set, to empty, and a warning box with the caption 提示 and
  // no owner follows; the exit code is still 0.
  EXPECT_EXIT(NewWindow({"copypname", empty}), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr("CLIPBOARD=[]\n"),
                    HasSubstr("BOX caption=提示 icon=Warning owner=none window=hidden text=未找到APK包名\n")));
}

TEST(CopyPackageName, AnErrorDuringTheInspectionLeavesTheClipboardAloneAndOpensTheWindow) {
  // Covers a path that names no file and copypname with no path at all.
  for (std::vector<std::string> params : {std::vector<std::string>{"copypname", "/nonexistent/none.apk"},
                                          std::vector<std::string>{"copypname"}}) {
    // A fresh recorder for each row, so boxes from the first row do not count toward the second.
    RecordingUser user;
    // No death test here: on an error the window is created and the process goes on, so the
    // recorder is inspected directly.
    TForm2& window = NewWindow(params);
    EXPECT_FALSE(user.clipboard.has_value());
    ASSERT_EQ(user.boxes.size(), 1u);
    EXPECT_EQ(user.boxes[0].caption, plat::ApplicationTitle());
    EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
    EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), "");
    EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), "");
  }
}

// The real program runs on Xvfb with the xcb platform forced, and xclip reads the clipboard only
// after the program has exited; the test is skipped without Xvfb.
TEST(CopyPackageName, TheNameStaysOnTheClipboardAfterTheProgramHasEnded) {
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  const std::string package = FixtureFacts("rsa.apk").at("package");
  const std::vector<std::string> env = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb"};

  ScratchFolder folder;
  const std::string program = InstallFromBundle(folder, "pravina");
  const auto run =
      RunCaptured({.argv = {program, "copypname", Fixture("rsa.apk")}, .environment = env, .errorWithOutput = true});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  const auto paste =
      RunCaptured({.argv = {"xclip", "-o", "-selection", "clipboard"}, .environment = env, .errorWithOutput = true});
  // Stops here if xclip itself failed, so its error text is not compared with the package name.
  ASSERT_EQ(paste.exitCode, 0) << paste.out;
  EXPECT_EQ(paste.out, package);
}

// Without xclip the name cannot outlive the program; the program says so where a user who runs
// it from a terminal sees it.
TEST(CopyPackageName, WithoutXclipTheProgramSaysSoOnStandardError) {
  auto display = window_test::VirtualDisplay::Start();
  if (!display) GTEST_SKIP() << "Xvfb is not installed";
  ScratchFolder folder;
  // PATH is only the scratch folder, so xclip is not found there, yet the program must still exit
  // with 0.
  const auto run = RunCaptured(
      {.argv = {InstallFromBundle(folder, "pravina"), "copypname", Fixture("rsa.apk")},
       .environment = {"DISPLAY=" + display->Name(), "QT_QPA_PLATFORM=xcb", "PATH=" + folder.Path()},
       .errorWithOutput = true});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_THAT(run.out, HasSubstr("pravina: xclip is not installed (Debian package xclip)")) << run.out;
}

TEST(PathMode, TheWindowOpensWithEveryFieldFilledAndThePlaceholderStillShown) {
  const auto facts = FixtureFacts("sample.apk");
  RecordingUser user;
  TForm2& window = NewWindow({Fixture("sample.apk")});
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), facts.at("package"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit3), facts.at("version_name"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit4), facts.at("version_code"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), Fixture("sample.apk"));
  // Compared after trimming and ASCII lowercasing, so the case and surrounding spaces of the shown
  // fingerprint do not matter.
  EXPECT_EQ(AsciiLower(Trim(window.EditText(TEdit::MlSkinEdit5))),
            AsciiLower(FixtureFirstCertMd5("sample.apk")));
  // These fields are only required to be non-empty, because the fixture facts give no expected
  // value for them.
  EXPECT_NE(window.EditText(TEdit::MlSkinEdit2), "");
  EXPECT_NE(window.EditText(TEdit::MlSkinEdit9), "");
  EXPECT_NE(window.EditText(TEdit::MlSkinEdit8), "");
  const auto& icon = facts.at("icon");
  // The label reads width " x " height of the icon from the fixture facts, for example "48 x 48".
  EXPECT_EQ(window.Label10(), std::to_string(icon.at("width").get<int>()) + " x " +
                                  std::to_string(icon.at("height").get<int>()));
  EXPECT_FALSE(window.PictureEmpty());
  // The placeholder label is still visible after the inspection.
  EXPECT_FALSE(window.MlSkinLabel2->isHidden());
  // Edit 7 is filled later than the others, so it is polled until it is non-empty or qWaitFor's
  // timeout passes.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.EditText(TEdit::MlSkinEdit7).empty(); }));

  // A picture of the window for anyone to look at.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // The output folder may not exist yet; the screenshot is saved there as a PNG and its path
  // printed.
  std::filesystem::create_directories(TEST_OUTPUT_DIR);
  const std::string shot = std::string(TEST_OUTPUT_DIR) + "/inspector-window.png";
  ASSERT_TRUE(window.grab().save(QString::fromStdString(shot)));
  std::printf("inspector window after the inspection of sample.apk: %s\n", shot.c_str());
  window.close();
}

TEST(PathMode, APathThatNamesNoFileGivesTheDefaultErrorBoxAndEmptyFields) {
  RecordingUser user;
  TForm2& window = NewWindow({"/nonexistent/none.apk"});
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, plat::ApplicationTitle());
  // Unlike the companion check's box, this one is owned by the main window.
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::MainWindow);
  for (TEdit edit : {TEdit::MlSkinEdit1, TEdit::MlSkinEdit5, TEdit::MlSkinEdit6, TEdit::MlSkinEdit8})
    EXPECT_EQ(window.EditText(edit), "");
}

TEST(FormClose, FreesTheBufferAndDeletesTheTemporaryCopyWithItsFolder) {
  RecordingUser user;
  TForm2& window = NewWindow();
  const std::string copy = TemporaryApkPath();
  // Writes a file where the inspection's temporary copy would be, standing for one left over.
  std::ofstream(copy) << "left from an inspection";
  ASSERT_TRUE(std::filesystem::exists(copy));
  // Closing must remove the file and its parent folder, reset SharedMemStream to null and show no
  // box.
  window.close();
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(copy).parent_path()));
  EXPECT_EQ(SharedMemStream, nullptr);
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
