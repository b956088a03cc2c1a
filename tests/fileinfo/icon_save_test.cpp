// Saving the icon to the desktop folder: names, the overwrite question, bytes unchanged.
#include "icon_save.h"
#include "read_file.h"
#include "recording_form.h"
#include "recording_user.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace inspector;

namespace fs = std::filesystem;

namespace {

class IconSaveTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete when the next
  // line reads it.
  void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

  ScratchFolder scratch;
  // Declared after `scratch`, so it is built from a folder that already exists.
  const fs::path desktop{scratch.Path()};
  RecordingForm form;
  // Records each message box the code under test shows and hands back the queued `answers`.
  RecordingUser user;
  // A JPEG signature: the bytes are written as they are, whatever their format.
  const std::string jpegBytes = std::string("\xFF\xD8\xFF\xE0", 4) + "jpeg bytes" + std::string(1, '\0') + "tail";
};

// N1Click names the file after MlSkinEdit1 and N2Click after MlSkinEdit2. ".png" is appended
// whatever the bytes are, and blanks and non-ASCII text are kept.
TEST_F(IconSaveTest, SavesTheBytesUnchangedUnderPackageNameOrLabel) {
  form.SetPicture(jpegBytes);
  form.SetEditText(TEdit::MlSkinEdit1, "example.fixture.rsa");
  form.SetEditText(TEdit::MlSkinEdit2, "示例 应用");
  N1Click(form, desktop.string());
  N2Click(form, desktop.string());
  EXPECT_EQ(ReadFile(desktop / "example.fixture.rsa.png"), jpegBytes);
  EXPECT_EQ(ReadFile(desktop / "示例 应用.png"), jpegBytes);
  EXPECT_TRUE(user.boxes.empty());
}

// Each "/" and "\" becomes "_", so "../up" gives ".._up.png" inside the folder. Blanks stay, and
// an empty name gives ".png". The final count of four shows that nothing landed elsewhere.
TEST_F(IconSaveTest, NamesStayOneFileInTheFolder) {
  struct Case { const char* name; const char* file; } cases[] = {
      {"", ".png"}, {"a/b\\c", "a_b_c.png"}, {"../up", ".._up.png"}, {" spaced ", " spaced .png"}};
  form.SetPicture(jpegBytes);
  for (const auto& c : cases) {
    EXPECT_EQ(IconFileName(c.name), c.file);
    SaveIcon(form, desktop.string(), c.name);
    EXPECT_EQ(ReadFile(desktop / c.file), jpegBytes) << c.name;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(desktop), fs::directory_iterator()), 4);
}

TEST_F(IconSaveTest, AnExistingFileIsReplacedOnlyAfterOk) {
  form.SetPicture(jpegBytes);
  form.SetEditText(TEdit::MlSkinEdit1, "same");
  form.SetEditText(TEdit::MlSkinEdit2, "same");
  // The first save meets no existing file, so it asks nothing; the file is then replaced with
  // "older" to see whether a later save overwrites it.
  N1Click(form, desktop.string());
  Write(desktop / "same.png", "older");

  user.answers = {plat::MsgResult::Cancel};
  N2Click(form, desktop.string());
  EXPECT_EQ(ReadFile(desktop / "same.png"), "older");

  user.answers = {plat::MsgResult::Ok};
  N2Click(form, desktop.string());
  EXPECT_EQ(ReadFile(desktop / "same.png"), jpegBytes);

  // One question per N2Click and none for the N1Click, whose target did not exist yet.
  ASSERT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(user.boxes[0].text, "文件已存在，请确认是否覆盖原文件？");
  EXPECT_EQ(user.boxes[0].caption, "提示");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Information);
  EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::OkCancel);
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::MainWindow);
}

// With no picture set, the existing file still brings the overwrite question, but neither save
// writes anything.
TEST_F(IconSaveTest, WithoutAnIconTheQuestionIsAskedAndNothingWritten) {
  Write(desktop / "pkg.png", "older");
  SaveIcon(form, desktop.string(), "pkg");
  EXPECT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(ReadFile(desktop / "pkg.png"), "older");
  SaveIcon(form, desktop.string(), "new");
  EXPECT_FALSE(fs::exists(desktop / "new.png"));
}

TEST_F(IconSaveTest, ALinkPlantedAtTheTargetIsNotFollowed) {
  form.SetPicture(jpegBytes);
  Write(desktop / "victim", "keep");
  // The target name is a symbolic link to another file. The save must throw EAppError and leave
  // that file's contents as they were.
  fs::create_symlink(desktop / "victim", desktop / "pkg.png");
  EXPECT_THROW(SaveIcon(form, desktop.string(), "pkg"), EAppError);
  EXPECT_EQ(ReadFile(desktop / "victim"), "keep");
}

TEST_F(IconSaveTest, AFolderThatCannotBeWrittenGivesTheFileCreationError) {
  form.SetPicture(jpegBytes);
  try {
    SaveIcon(form, (desktop / "missing").string(), "pkg");
    FAIL() << "no error";
  } catch (const EAppError& error) {
    // The message quotes the full target path and then gives the system's error text.
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + (desktop / "missing" / "pkg.png").string() + "\". No such file or directory");
  }
}

}  // namespace
