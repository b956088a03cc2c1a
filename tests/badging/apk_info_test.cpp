// GetApkInfo end to end: the fixture packages through the test folder's aapt.exe and 7z.dll,
// the temporary folder pointed at a folder of each test's own, a window recorder that decodes
// pictures with Qt's image readers, and a recorder for the message boxes.
#include "apk_info.h"

#include "app_error.h"
#include "archive_reader.h"
#include "forked_child.h"
#include "recording_form.h"
#include "recording_user.h"
#include "read_file.h"
#include "scratch_folder.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace inspector;

namespace fs = std::filesystem;

namespace {

// The window's picture as the Qt window has it: decoded by whatever image reader takes the bytes.
class DecodingForm : public RecordingForm {
 public:
  void AssignPicture(std::string_view bytes) override {
    ClearPicture();
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
      throw EAppError("Invalid image");
    width = image.width();
    height = image.height();
    picture = std::string(bytes);
  }

  // What an earlier inspection left in the window.
  void FillWithOldValues() {
    for (TEdit edit : {TEdit::MlSkinEdit1, TEdit::MlSkinEdit2, TEdit::MlSkinEdit3, TEdit::MlSkinEdit4,
                       TEdit::MlSkinEdit9})
      edits[edit] = "old";
    label10 = "1 x 1";
    permissions = {"-old"};
    SetPicture("old picture");
  }
  bool HoldsOldTexts() const {
    for (TEdit edit : {TEdit::MlSkinEdit1, TEdit::MlSkinEdit2, TEdit::MlSkinEdit3, TEdit::MlSkinEdit4})
      if (EditText(edit) != "old") return false;
    return true;
  }
};

std::string Fixture(const std::string& name) { return std::string(FIXTURES_DIR) + "/" + name; }
std::string IconApk(const std::string& name) { return std::string(ICON_APKS) + "/" + name; }

// The entry's bytes, taken straight from the package.
std::string EntryBytes(const std::string& apk, const std::string& entry) {
  TArchiveReader reader;
  reader.Open(apk);
  std::string wanted = entry;
  for (char& c : wanted)
    if (c == '/') c = '\\';
  for (uint32_t i = 0; i < reader.ItemCount(); ++i) {
    if (reader.ItemPath(i) != wanted) continue;
    TMemoryStream stream;
    reader.Extract(i, stream);
    return std::string(stream.Bytes());
  }
  ADD_FAILURE() << "no entry " << entry << " in " << apk;
  return {};
}

// A folder of the test's own as TEMP, the old TEMP restored and the folder removed afterwards,
// with the copy's own folder in it, which a closing window would remove.
class ApkInfoTest : public testing::Test {
 protected:
  void SetUp() override {
    chmod(root_.c_str(), 0755);
    tempFolder_ = root_ + "/temp";
    fs::create_directory(tempFolder_);
    if (const char* old = std::getenv("TEMP")) oldTemp_ = old;
    setenv("TEMP", tempFolder_.c_str(), 1);
    tempPath_ = TemporaryApkPath();
    form_.FillWithOldValues();
  }
  void TearDown() override {
    chdir(TESTBIN_DIR);
    RemoveTemporaryFolder();
    if (oldTemp_) setenv("TEMP", oldTemp_->c_str(), 1);
    else unsetenv("TEMP");
    std::error_code ignored;
    fs::permissions(tempFolder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  std::string Inspect(const std::string& apk, const std::string& appDir = TESTBIN_DIR) {
    std::string packageName = "stale";
    GetApkInfo(form_, buffer_, appDir, apk, packageName);
    return packageName;
  }

  const ScratchFolder scratch_;
  const std::string root_ = scratch_.Path();
  std::string tempFolder_, tempPath_;
  std::optional<std::string> oldTemp_;
  DecodingForm form_;
  TMemoryStream buffer_;
  RecordingUser user_;
};

struct PackageCase {
  const char* name;
  std::string apk;
  const char* package;
  const char* versionCode;
  const char* versionName;
  const char* label;
  const char* iconEntry;  // the entry shown, as the package stores its path
  int width, height;
};

void PrintTo(const PackageCase& c, std::ostream* out) { *out << c.name; }

const PackageCase kPackageCases[] = {
    {"sample", Fixture("sample.apk"), "example.fixture.sample", "42", "2.3.1", "示例笔记", "res/drawable/icon.png", 48, 48},
    {"default_label", Fixture("unsigned.apk"), "example.fixture.unsigned", "1", "1.0", "Unsigned Fixture",
     "res/drawable/icon.png", 48, 48},
    {"zh_label", Fixture("zh_label.apk"), "example.fixture.zh_label", "1", "1.0", "中文标签", "res/drawable/icon.png", 48,
     48},
    {"label_slashes", Fixture("label_slashes.apk"), "example.fixture.label_slashes", "1", "1.0", "Slash/Back\\\\Label",
     "res/drawable/icon.png", 48, 48},
    {"png_icon", Fixture("icon_png.apk"), "example.fixture.icon_png", "1", "1.0", "PNG Icon Fixture",
     "res/drawable/icon.png", 64, 40},
    {"jpeg_icon", Fixture("icon_jpeg.apk"), "example.fixture.icon_jpeg", "1", "1.0", "JPEG Icon Fixture",
     "res/drawable/icon.jpg", 32, 24},
    // The badging names res/mipmap-anydpi-v26/app_icon.xml.
    {"xml_icon_stand_in", Fixture("icon_xml.apk"), "example.fixture.icon_xml", "1", "1.0", "XML Icon Fixture",
     "res/mipmap-hdpi-v4/app_icon.png", 72, 72},
    // The first of two entries whose paths differ only in case; the second holds a PNG.
    {"first_of_case_twins", IconApk("case_twins.apk"), "example.fixture.icon_png", "1", "1.0", "PNG Icon Fixture",
     "RES/Drawable/ICON.PNG", 32, 24},
};

class ApkInfoPackageTest : public ApkInfoTest, public testing::WithParamInterface<PackageCase> {};

TEST_P(ApkInfoPackageTest, FillsTheWindowFromTheBadging) {
  const PackageCase& c = GetParam();
  EXPECT_EQ(Inspect(c.apk), c.package);
  EXPECT_TRUE(user_.boxes.empty());
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit1), c.package);
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit4), c.versionCode);
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit3), c.versionName);
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit2), c.label);
  EXPECT_EQ(form_.PictureBytes(), EntryBytes(c.apk, c.iconEntry));
  EXPECT_EQ(form_.label10, std::to_string(c.width) + " x " + std::to_string(c.height));
  // While the icon is taken from the package, the window already shows the new texts and no
  // picture.
  ASSERT_EQ(form_.paints.size(), 1u);
  EXPECT_EQ(form_.paints[0].edits.at(TEdit::MlSkinEdit1), c.package);
  EXPECT_TRUE(form_.paints[0].pictureEmpty);
  // The copy stays until the next inspection.
  EXPECT_EQ(ReadFile(tempPath_), ReadFile(c.apk));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ApkInfoPackageTest, testing::ValuesIn(kPackageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApkInfoTest, PlatformAndPermissionsOfTheSample) {
  Inspect(Fixture("sample.apk"));
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit9), "Android 4.4  (KITKAT)");
  // INTERNET, CAMERA, READ_CONTACTS and ACCESS_FINE_LOCATION, all in the catalogue.
  ASSERT_EQ(form_.permissions.size(), 4u);
  for (const std::string& line : form_.permissions) EXPECT_EQ(line.rfind("-", 0), 0u) << line;
}

TEST_F(ApkInfoTest, NoIconLineLeavesThePictureEmptyAndTheSize) {
  EXPECT_EQ(Inspect(Fixture("no_icon.apk")), "example.fixture.no_icon");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit2), "No Icon Fixture");
  EXPECT_TRUE(form_.PictureEmpty());
  EXPECT_EQ(form_.label10, "1 x 1");
}

TEST_F(ApkInfoTest, EmptyIconEntryEndsTheWalk) {
  EXPECT_EQ(Inspect(IconApk("empty_icon.apk")), "example.fixture.icon_png");
  EXPECT_TRUE(form_.PictureEmpty());
  EXPECT_EQ(form_.label10, "1 x 1");
}

// An icon entry of a few MB that inflates to GBs, inspected in a process of its own: it counts as
// an entry without bytes, the process stays small, and no file beyond the temporary copy of the
// package is written.
class ApkInfoBombTest : public ApkInfoTest, public testing::WithParamInterface<const char*> {};

TEST_P(ApkInfoBombTest, IconThatInflatesToGBsCountsAsEmpty) {
  constexpr long kPeakKilobytes = 100'000'000 / 1024;
  ForkedChild child([&] {
    LimitFileSize(16 << 20);
    const std::string packageName = Inspect(IconApk(GetParam()));
    return packageName + ", picture " + (form_.PictureEmpty() ? "empty" : "shown") + ", " + form_.label10 + ", " +
           std::to_string(user_.boxes.size()) + " boxes";
  });
  const ForkedChild::Outcome outcome = child.Wait();
  EXPECT_TRUE(outcome.exited);
  EXPECT_EQ(outcome.output, "example.fixture.icon_png, picture empty, 1 x 1, 0 boxes");
  EXPECT_LT(outcome.peakKilobytes, kPeakKilobytes);
  RecordProperty("peak_kilobytes", std::to_string(outcome.peakKilobytes));
}

INSTANTIATE_TEST_SUITE_P(Bombs, ApkInfoBombTest, testing::Values("bomb_icon.apk", "bomb_icon_lying.apk"),
                         [](const auto& info) { return std::string(info.param).substr(0, std::string(info.param).find('.')); });

TEST_F(ApkInfoTest, UndecodableIconPassesTheErrorOut) {
  std::string packageName = "stale";
  try {
    GetApkInfo(form_, buffer_, TESTBIN_DIR, IconApk("bad_icon.apk"), packageName);
    FAIL() << "no error";
  } catch (const EAppError& error) {
    EXPECT_STREQ(error.what(), "Invalid image");
  }
  EXPECT_EQ(packageName, "");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit1), "example.fixture.icon_png");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit9), "Android 4.0.3\\4.0.4  (ICE_CREAM_SANDWICH_MR1)");
  EXPECT_NE(form_.permissions, std::vector<std::string>{"-old"});
  EXPECT_TRUE(form_.PictureEmpty());
  EXPECT_EQ(form_.label10, "1 x 1");
}

TEST_F(ApkInfoTest, NonNumericSdkStopsAfterTheTextFields) {
  std::string packageName = "stale";
  try {
    GetApkInfo(form_, buffer_, TESTBIN_DIR, Fixture("sdk_codename.apk"), packageName);
    FAIL() << "no error";
  } catch (const EAppError& error) {
    EXPECT_STREQ(error.what(), "''L'' is not a valid integer value");
  }
  EXPECT_EQ(packageName, "");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit1), "example.fixture.sdk_codename");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit2), "Codename SDK Fixture");
  EXPECT_EQ(form_.EditText(TEdit::MlSkinEdit9), "old");
  EXPECT_EQ(form_.permissions, std::vector<std::string>{"-old"});
  EXPECT_EQ(form_.PictureBytes(), "old picture");
  EXPECT_EQ(form_.label10, "1 x 1");
}

TEST_F(ApkInfoTest, ToolFailureShowsTheWholeOutput) {
  EXPECT_EQ(Inspect(Fixture("not_zip.apk")), "");
  ASSERT_EQ(user_.boxes.size(), 1u);
  const RecordingUser::Box& box = user_.boxes[0];
  EXPECT_EQ(box.caption, "警告");
  EXPECT_EQ(box.icon, plat::MsgIcon::Warning);
  EXPECT_EQ(box.buttons, plat::MsgButtons::Ok);
  EXPECT_EQ(box.owner, plat::MsgOwner::None);
  // Both lines that aapt prints, the first naming the copy it was given.
  EXPECT_NE(box.text.find("Error opening archive " + tempPath_), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("ERROR: dump failed because no AndroidManifest.xml found"), std::string::npos) << box.text;
  EXPECT_TRUE(form_.HoldsOldTexts());
  EXPECT_EQ(form_.PictureBytes(), "old picture");
}

TEST_F(ApkInfoTest, MissingPackageRemovesTheCopyBeforeAndStops) {
  Inspect(Fixture("sample.apk"));
  ASSERT_TRUE(fs::exists(tempPath_));
  form_.FillWithOldValues();
  EXPECT_EQ(Inspect(root_ + "/missing.apk"), "");
  EXPECT_FALSE(fs::exists(tempPath_));
  EXPECT_TRUE(user_.boxes.empty());
  EXPECT_TRUE(form_.HoldsOldTexts());
}

TEST_F(ApkInfoTest, MissingAaptIsReportedAndTheCopyStays) {
  const std::string appDir = root_ + "/app";
  fs::create_directory(appDir);
  EXPECT_EQ(Inspect(Fixture("sample.apk"), appDir), "");
  ASSERT_EQ(user_.boxes.size(), 1u);
  EXPECT_EQ(user_.boxes[0].text, "aapt.exe文件丢失，请重新安装本程序");
  EXPECT_EQ(user_.boxes[0].caption, "错误");
  EXPECT_EQ(user_.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_EQ(user_.boxes[0].owner, plat::MsgOwner::None);
  EXPECT_EQ(fs::current_path(), fs::path(appDir));
  EXPECT_EQ(ReadFile(tempPath_), ReadFile(Fixture("sample.apk")));
  EXPECT_TRUE(form_.HoldsOldTexts());
}

TEST_F(ApkInfoTest, CopyOfAReadOnlyPackageIsWritable) {
  const std::string readOnly = root_ + "/read-only.apk";
  fs::copy_file(Fixture("sample.apk"), readOnly);
  chmod(readOnly.c_str(), 0444);
  const mode_t oldMask = umask(0277);
  Inspect(readOnly);
  umask(oldMask);
  struct stat info;
  ASSERT_EQ(stat(tempPath_.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(Inspect(Fixture("icon_png.apk")), "example.fixture.icon_png");
  EXPECT_EQ(ReadFile(tempPath_), ReadFile(Fixture("icon_png.apk")));
}

// What stands at the temporary path in the copy's own folder and cannot be removed: the
// inspection must stop with the file-create error and must neither use it nor follow it.
enum class Planted { Folder, OtherPackage, LinkToFile, DanglingLink };

struct PlantedCase {
  const char* name;
  Planted planted;
};

void PrintTo(const PlantedCase& c, std::ostream* out) { *out << c.name; }

class ApkInfoPlantedTest : public ApkInfoTest, public testing::WithParamInterface<PlantedCase> {
 protected:
  // Runs in the death test's child; ends it with 0 when all went as it should.
  [[noreturn]] void InspectAsAnotherUser(Planted planted) {
    const std::string victim = root_ + "/victim.txt", openFolder = root_ + "/open";
    std::ofstream(victim) << "victim";
    chmod(victim.c_str(), 0666);
    fs::create_directory(openFolder);
    chmod(openFolder.c_str(), 0777);
    switch (planted) {
      case Planted::Folder: fs::create_directory(tempPath_); break;
      case Planted::OtherPackage: fs::copy_file(Fixture("sample.apk"), tempPath_); break;
      case Planted::LinkToFile: fs::create_symlink(victim, tempPath_); break;
      case Planted::DanglingLink: fs::create_symlink(openFolder + "/target", tempPath_); break;
    }
    // The package where the other user can read it, wherever the checkout lies.
    const std::string package = root_ + "/package.apk";
    fs::copy_file(Fixture("icon_png.apk"), package);
    // The copy's folder such that what stands in it cannot be removed: the inspecting process
    // may no longer write there (a privileged test drops its privileges for that).
    const std::string ownFolder = fs::path(tempPath_).parent_path();
    chmod(ownFolder.c_str(), 0555);
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
      Fail("cannot drop privileges");
    std::string packageName = "stale";
    try {
      GetApkInfo(form_, buffer_, TESTBIN_DIR, package, packageName);
      Fail("no error");
    } catch (const EAppError& error) {
      if (std::string(error.what()) != FileCreateError(tempPath_, EEXIST).what()) Fail(error.what());
    }
    if (!packageName.empty()) Fail("package name set");
    if (!user_.boxes.empty()) Fail("a message box");
    if (!form_.HoldsOldTexts() || form_.PictureBytes() != "old picture") Fail("the window changed");
    if (ReadFile(victim) != "victim") Fail("the link's file changed");
    if (fs::exists(openFolder + "/target")) Fail("the link's target was created");
    std::fflush(stderr);
    std::_Exit(0);
  }
  [[noreturn]] static void Fail(const char* why) {
    std::fprintf(stderr, "%s\n", why);
    std::_Exit(1);
  }
};

TEST_P(ApkInfoPlantedTest, StopsWithTheFileError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(InspectAsAnotherUser(GetParam().planted), testing::ExitedWithCode(0), "");
}

const PlantedCase kPlantedCases[] = {
    {"folder", Planted::Folder},
    {"other_users_package", Planted::OtherPackage},
    {"link_to_a_file", Planted::LinkToFile},
    {"dangling_link", Planted::DanglingLink},
};

INSTANTIATE_TEST_SUITE_P(Planted, ApkInfoPlantedTest, testing::ValuesIn(kPlantedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What others leave at "pravina3.apk" in the shared temporary folder itself (another inspector,
// another user): the copy is made in the inspector's own folder, so that is neither used, nor
// followed, nor removed.
TEST_F(ApkInfoTest, WhatStandsAtTheNameInTheTemporaryFolderIsLeftAlone) {
  const std::string shared = tempFolder_ + "/pravina3.apk", victim = root_ + "/victim.txt";
  std::ofstream(victim) << "victim";
  const std::string other = ReadFile(Fixture("sample.apk"));
  const struct {
    const char* name;
    std::function<void()> plant;
    std::function<bool()> intact;
  } cases[] = {
      {"folder", [&] { fs::create_directory(shared); }, [&] { return fs::is_directory(shared); }},
      {"other_package", [&] { fs::copy_file(Fixture("sample.apk"), shared); }, [&] { return ReadFile(shared) == other; }},
      {"link_to_a_file", [&] { fs::create_symlink(victim, shared); }, [&] { return fs::is_symlink(shared); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.plant();
    EXPECT_EQ(Inspect(Fixture("icon_png.apk")), "example.fixture.icon_png");
    EXPECT_EQ(ReadFile(tempPath_), ReadFile(Fixture("icon_png.apk")));
    EXPECT_TRUE(user_.boxes.empty());
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_TRUE(c.intact());
    fs::remove_all(shared);
  }
}

}  // namespace
