// "另存为": the report file as the saved bytes of a several-files drop of the fixtures, built
// here from the fixture facts and the report rules; replacing a file, a name without extension,
// typed text, a cancelled dialog, a file that cannot be created, and the character set of a
// locale that the C library lacks.
#include "checker_fixture.h"
#include "locale_scope.h"

#include <QTextCursor>

using namespace checker;

namespace {

using namespace checker_test;

// The report file for `packages` dropped together: per APK its path, its fingerprint line or
// lines (each followed by an empty line when there are several, as openssl's line end and the
// added CR LF give; an empty line when there is none; the one fingerprint followed by an empty
// line too, since the text ends with openssl's line end), and 90 hyphens; every line ends in
// CR LF; no byte-order mark.
std::string ExpectedReportFile(const std::vector<std::string>& packages) {
  std::string bytes;
  for (const std::string& file : packages) {
    const std::vector<std::string> md5s = CheckerMd5s(file);
    std::vector<std::string> lines{Fixture(file)};
    for (const std::string& md5 : md5s) {
      lines.push_back(md5);
      if (md5s.size() > 1) lines.push_back("");
    }
    lines.push_back("");
    lines.push_back(std::string(90, '-'));
    for (const std::string& line : lines) bytes += line + "\r\n";
  }
  return bytes;
}

class SaveTest : public CheckerWindowTest {};

TEST_F(SaveTest, TheReportOfASeveralFilesDropReplacesAnExistingFileByteForByte) {
  const std::vector<std::string> packages{"rsa.apk",      "dsa_then_rsa.apk", "three_sigs.apk", "unsigned.apk",
                                          "lower_meta_inf.apk", "sub_and_root.apk", "dsa.apk"};
  std::vector<std::string> paths;
  for (const std::string& file : packages) paths.push_back(Fixture(file));
  paths.insert(paths.begin() + 2, scratch.Write("note.txt", "not a package\n"));
  ASSERT_TRUE(Drop(Window(), paths));
  ASSERT_TRUE(user.boxes.empty()) << user.boxes.front().text;

  const std::string target = scratch.Write("SignMd5CheckResult.txt", std::string(20000, 'x'));
  user.saveChoice = target;
  Window().MlSkinColorButton2->click();

  ASSERT_EQ(user.saveDialogs.size(), 1u);
  EXPECT_EQ(user.saveDialogs[0].initialName, "SignMd5CheckResult.txt");
  EXPECT_EQ(user.saveDialogs[0].filter, "文本文件(*.txt)|*.txt|全部文件|*.*");
  const std::string expected = ExpectedReportFile(packages);
  EXPECT_EQ(ReadFile(target), expected);
  EXPECT_NE(expected.substr(0, 3), "\xef\xbb\xbf");
  EXPECT_TRUE(user.boxes.empty());
}

TEST_F(SaveTest, TypedTextIsSavedUnderTheNameAsGiven) {
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  // The user types at the end of the report, without a line break after it.
  QTextCursor end(Window().MlSkinMemoEx1->document());
  end.movePosition(QTextCursor::End);
  end.insertText("checked by hand");
  const std::string target = scratch.Path() + "/report";
  user.saveChoice = target;
  Window().MlSkinColorButton2->click();
  EXPECT_EQ(ReadFile(target),
            Fixture("rsa.apk") + "\r\n" + CheckerMd5s("rsa.apk")[0] + "\r\n\r\n" + std::string(90, '-') +
                "\r\nchecked by hand\r\n");
  EXPECT_FALSE(std::filesystem::exists(target + ".txt"));
}

TEST_F(SaveTest, AChosenNameThatIsALinkSavesIntoTheFileItNames) {
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  const std::string target = scratch.Write("kept-elsewhere.txt", "older");
  const std::string link = scratch.Path() + "/SignMd5CheckResult.txt";
  std::filesystem::create_symlink(target, link);
  user.saveChoice = link;
  Window().MlSkinColorButton2->click();
  EXPECT_TRUE(user.boxes.empty()) << user.boxes.front().text;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(target), Fixture("rsa.apk") + "\r\n" + CheckerMd5s("rsa.apk")[0] + "\r\n\r\n" +
                                  std::string(90, '-') + "\r\n");
}

TEST_F(SaveTest, CancelledWritesNothing) {
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  user.saveChoice.reset();
  Window().MlSkinColorButton2->click();
  EXPECT_EQ(user.saveDialogs.size(), 1u);
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path()));
}

TEST_F(SaveTest, AFileThatCannotBeCreatedReachesTheDefaultErrorBox) {
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  const std::string report = Window().ReportText();
  const std::string target = scratch.Path() + "/no-such-folder/SignMd5CheckResult.txt";
  user.saveChoice = target;
  Window().MlSkinColorButton2->click();
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Sorquel V1.0");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_NE(user.boxes[0].text.find(target), std::string::npos) << user.boxes[0].text;
  EXPECT_EQ(Window().ReportText(), report);
}

// A report of a package under a Chinese name, saved by a user whose locale the C library does
// not have (no locale generated: LOCPATH names an empty folder, and the process's character
// locale stays "C"): the file is in the character set that the locale's name gives.
struct CharacterSetCase {
  const char* name;
  const char* lang;
  std::string folder;  // "签名" in that set
};

void PrintTo(const CharacterSetCase& c, std::ostream* out) { *out << c.name; }

class SavedCharacterSet : public CheckerWindowTest, public testing::WithParamInterface<CharacterSetCase> {};

TEST_P(SavedCharacterSet, FollowsTheLocalesNameWithoutTheGeneratedLocale) {
  const CharacterSetCase& c = GetParam();
  std::filesystem::create_directory(scratch.Path() + "/签名");
  const std::string package = scratch.Copy(Fixture("rsa.apk"), "签名/rsa.apk");
  ASSERT_TRUE(Drop(Window(), {package}));
  ScratchFolder noLocales;
  LocaleScope locale({{"LOCPATH", noLocales.Path()}, {"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt},
                      {"LANG", std::string(c.lang)}},
                     "C");
  ASSERT_TRUE(locale.ok);
  user.saveChoice = scratch.Path() + "/SignMd5CheckResult.txt";
  Window().MlSkinColorButton2->click();
  ASSERT_TRUE(user.boxes.empty()) << user.boxes.front().text;
  EXPECT_EQ(ReadFile(*user.saveChoice), scratch.Path() + "/" + c.folder + "/rsa.apk\r\n" + CheckerMd5s("rsa.apk")[0] +
                                            "\r\n\r\n" + std::string(90, '-') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(Locales, SavedCharacterSet,
                         testing::Values(CharacterSetCase{"utf8", "zh_CN.UTF-8", "签名"},
                                         CharacterSetCase{"gbk", "zh_CN.GBK", "\xC7\xA9\xC3\xFB"}),
                         [](const testing::TestParamInfo<CharacterSetCase>& info) { return std::string(info.param.name); });

}  // namespace
