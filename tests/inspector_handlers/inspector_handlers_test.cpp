// The inspector window's start-up and drop logic without a window: the companion check, the
// command line's modes and the dropped files, through the test folder's companions and the
// fixture packages, with recorders for the window and the message boxes.
#include "inspector_handlers.h"

#include "../association/temp_data_home.h"
#include "desktop_entries.h"
#include "file_digest.h"
#include "fixture_facts.h"
#include "private_program_folder.h"
#include "recording_form.h"
#include "recording_user.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace inspector;

namespace {

// What the handlers need of start-up: the extraction buffer, the program folder, and a TEMP of
// the test's own for the temporary copy.
class InspectorHandlers : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedMemStream = std::make_unique<TMemoryStream>();
    AppDir = programFolder_.Path();
    if (const char* old = std::getenv("TEMP")) oldTemp_ = old;
    setenv("TEMP", temp_.Path().c_str(), 1);
  }
  void TearDown() override {
    // The file digests report to the recorder; none may outlive it.
    WaitForMD5Threads();
    SharedMemStream.reset();
    if (oldTemp_)
      setenv("TEMP", oldTemp_->c_str(), 1);
    else
      unsetenv("TEMP");
  }

  RecordingForm form;
  RecordingUser user;

 private:
  PrivateProgramFolder programFolder_;
  ScratchFolder temp_;
  std::optional<std::string> oldTemp_;
};

TEST_F(InspectorHandlers, EveryCompanionPresentLetsStartUpGoOn) {
  EXPECT_TRUE(CheckCompanionFiles());
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(InspectorHandlers, TheFirstMissingCompanionIsNamedAndStartUpMustEnd) {
  const PrivateProgramFolder withoutTools({"7z.dll"});
  EXPECT_FALSE(CheckCompanionFiles());
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "aapt.exe文件丢失，请重新安装本程序");
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::None);
}

TEST_F(InspectorHandlers, NoArgumentLeavesTheWindowEmpty) {
  EXPECT_EQ(ActOnCommandLine(form, {}), TAfterCommandLine::ShowWindow);
  EXPECT_TRUE(form.edits.empty());
}

TEST_F(InspectorHandlers, APathIsInspectedIntoTheWindowWhichThenOpens) {
  const auto facts = FixtureFacts("sample.apk");
  EXPECT_EQ(ActOnCommandLine(form, {Fixture("sample.apk")}), TAfterCommandLine::ShowWindow);
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit1), facts.at("package"));
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit5),
            FixtureFirstCertMd5("sample.apk") + "\n");
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit6), Fixture("sample.apk"));
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(InspectorHandlers, CopyPackageNamePutsTheNameOnTheClipboardAndEndsTheProcess) {
  EXPECT_EQ(ActOnCommandLine(form, {"CopyPName", Fixture("sample.apk")}), TAfterCommandLine::EndProcess);
  EXPECT_EQ(user.clipboard, FixtureFacts("sample.apk").at("package").get<std::string>());
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(InspectorHandlers, CopyPackageNameOfAPackageWithoutNameEmptiesTheClipboardAndSaysSo) {
  // An archive with no entries: aapt finds no manifest, so no package name.
  ScratchFolder folder;
  const std::string empty = folder.Write("empty.apk", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  EXPECT_EQ(ActOnCommandLine(form, {"copypname", empty}), TAfterCommandLine::EndProcess);
  EXPECT_EQ(user.clipboard, "");
  ASSERT_FALSE(user.boxes.empty());
  EXPECT_EQ(user.boxes.back().text, "未找到APK包名");
  EXPECT_EQ(user.boxes.back().caption, "提示");
}

TEST_F(InspectorHandlers, RegisterAndUnregisterWordsChangeTheAssociationAndEndTheProcess) {
  TempDataHome home;
  // A first registration makes the ProgID with its open command and the package-name verb.
  const std::string verb = plat::DesktopEntriesFolder() + "/pravina-verb-qzgetinfo.desktop";
  EXPECT_EQ(ActOnCommandLine(form, {"REGISTERFILETYPE"}), TAfterCommandLine::EndProcess);
  EXPECT_TRUE(std::filesystem::exists(verb));
  EXPECT_EQ(ActOnCommandLine(form, {"unregisterFileType"}), TAfterCommandLine::EndProcess);
  EXPECT_FALSE(std::filesystem::exists(verb));
  EXPECT_TRUE(form.edits.empty());
}

TEST_F(InspectorHandlers, DroppedFilesAreTakenInOrderAndOnlyApksAreInspected) {
  ScratchFolder folder;
  const std::string upper = folder.Copy(Fixture("rsa.apk"), "RSA.APK");
  const std::string notes = folder.Write("notes.txt", "not a package");
  DropFiles(form, {upper, notes, Fixture("sample.apk")});
  EXPECT_TRUE(form.placeholderHidden);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "请选择APK文件");
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::MainWindow);
  // The last package's fields stay.
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit1), FixtureFacts("sample.apk").at("package"));
  EXPECT_EQ(form.EditText(TEdit::MlSkinEdit6), Fixture("sample.apk"));
}

}  // namespace
