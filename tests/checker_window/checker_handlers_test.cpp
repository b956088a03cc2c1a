// The click handlers of the checker window: the reference switch, compare, copy, the open
// link, the open dialog, a package that cannot be read, "隐藏" and the caption-bar picture.
#include "checker_fixture.h"

#include "text.h"

#include <QTest>

using namespace checker;

namespace {

using namespace checker_test;

class HandlersTest : public CheckerWindowTest {
 protected:
  // ASSERT_TRUE inside this void helper returns only from the helper, so a refused drop marks the
  // test failed but the calling test keeps running.
  void DropOne(const std::string& path) { ASSERT_TRUE(Drop(Window(), {path})); }
  // Window point (6, 7) lies two pixels inside the picture, whose top-left corner is checked as
  // (4, 5) in TheCaptionPictureAndHideSwitchTheHeight.
  QWidget* CaptionPicture() { return Window().childAt(6, 7); }
};

// SwitchOn() already reports the new state when the handler acts, so turning on copies the
// fingerprint and turning off empties the reference.
TEST_F(HandlersTest, TheSwitchTakesItsNewStateBeforeItsHandlerRuns) {
  DropOne(Fixture("rsa.apk"));
  Window().MlSkinEdit3->setText("typed");
  // Comparing "typed" against rsa.apk's fingerprint leaves "不匹配". The next steps check that
  // turning the switch on does not overwrite this text.
  Window().MlSkinColorButton1->click();
  ASSERT_EQ(Window().MlSkinLabel4->text(), "不匹配");
  EXPECT_FALSE(Window().SwitchOn());

  // On: the reference takes the fingerprint, trimmed; the result label is not touched.
  QTest::mouseClick(Window().MlSkinSwitchButton1, Qt::LeftButton);
  EXPECT_TRUE(Window().SwitchOn());
  EXPECT_EQ(Window().ReferenceText(), Trim(FieldText("rsa.apk")));
  EXPECT_EQ(Window().MlSkinLabel4->text(), "不匹配");

  // Off: reference and result text emptied, the colour stays.
  QTest::mouseClick(Window().MlSkinSwitchButton1, Qt::LeftButton);
  EXPECT_FALSE(Window().SwitchOn());
  EXPECT_EQ(Window().ReferenceText(), "");
  EXPECT_EQ(Window().MlSkinLabel4->text(), "");
  // The Red left by the compare above survives emptying the label's text.
  EXPECT_EQ(Window().ResultColour(), TLabelColour::Red);

  // The keyboard switches it too.
  Window().MlSkinSwitchButton1->setFocus();
  // Space on the focused switch toggles it through the keyboard path, which must run the same
  // handler as a click.
  QTest::keyClick(Window().MlSkinSwitchButton1, Qt::Key_Space);
  EXPECT_TRUE(Window().SwitchOn());
  EXPECT_EQ(Window().ReferenceText(), Trim(FieldText("rsa.apk")));
}

// One compare scenario: what fills the fingerprint field, the text put in MlSkinEdit3, and the
// label text and colour expected after the click.
struct CompareCase {
  const char* name;
  const char* fixture;    // dropped first, or nullptr: the fingerprint is typed
  std::string typedFingerprint;
  std::string reference;  // "=trimmed": the dropped fingerprint trimmed
  const char* result;
  TLabelColour colour;
};

// Matches rsa.apk's trimmed fingerprint, as the case with blanks around these digits shows by
// expecting "匹配".
const std::string kRsaMd5 = "0B96E9EA078F22796153FCEE69AC0F0D";

// A reference of only spaces and a tab leaves the preset "匹配"/Green untouched. The compare is
// case-sensitive, so lower-case digits fail. In the CR LF case the typed "AB\r\nCD\r\n" must equal
// "AB\nCD" after the field's line ends and the trim.
const CompareCase kCompareCases[] = {
    {"a blank reference changes nothing", "rsa.apk", "", " \t ", "匹配", TLabelColour::Green},
    {"the same digits with blanks around them", "rsa.apk", "", "  " + kRsaMd5 + " ", "匹配", TLabelColour::Green},
    {"the same digits in lower case", "rsa.apk", "", AsciiLower(kRsaMd5), "不匹配", TLabelColour::Red},
    {"two signature files against one line", "two_rsa.apk", "", kRsaMd5, "不匹配", TLabelColour::Red},
    {"two signature files against their own text", "two_rsa.apk", "", "=trimmed", "匹配", TLabelColour::Green},
    {"a typed fingerprint with CR LF inside", nullptr, "AB\r\nCD\r\n", "AB\nCD", "匹配", TLabelColour::Green},
    {"a blank fingerprint against a reference", nullptr, "", "AB", "不匹配", TLabelColour::Red},
};

TEST_F(HandlersTest, CompareSetsTextAndColourTogether) {
  for (const CompareCase& c : kCompareCases) {
    SCOPED_TRACE(c.name);
    // Each case replaces the field's text, either by a one-file drop or by setting it directly, so
    // no case depends on the one before.
    if (c.fixture) DropOne(Fixture(c.fixture));
    else Window().SetFingerprintText(c.typedFingerprint);
    // A result left by an earlier compare, which a blank reference must not touch.
    Window().SetResultText("匹配");
    Window().SetResultColour(TLabelColour::Green);
    // "=trimmed" is resolved after the drop. For two_rsa.apk the reference is then the whole
    // two-fingerprint text with its blank line inside, and it matches.
    Window().MlSkinEdit3->setText(
        QString::fromStdString(c.reference == "=trimmed" ? Trim(Window().FingerprintText()) : c.reference));
    Window().MlSkinColorButton1->click();
    EXPECT_EQ(Window().MlSkinLabel4->text().toStdString(), c.result);
    EXPECT_EQ(Window().ResultColour(), c.colour);
  }
}

TEST_F(HandlersTest, TheResultLabelShowsItsColour) {
  const struct {
    TLabelColour colour;
    QColor shown;
  } cases[] = {{TLabelColour::Green, QColor(0, 128, 0)}, {TLabelColour::Red, QColor(255, 0, 0)},
               {TLabelColour::Black, QColor(0, 0, 0)}};
  for (const auto& c : cases) {
    Window().SetResultColour(c.colour);
    // Polishing first lets any style the label gets when polished reach its palette before the
    // colour is read.
    Window().MlSkinLabel4->ensurePolished();
    EXPECT_EQ(Window().MlSkinLabel4->palette().color(QPalette::WindowText), c.shown);
  }
}

TEST_F(HandlersTest, CopyPutsTheFieldsTextWithItsLineEndOrEmptiesTheClipboard) {
  struct {
    const char* name;
    std::string field;
    std::string clipboard;
  } const cases[] = {
      {"blank field", " \n ", ""},
      {"one fingerprint", FieldText("rsa.apk"), FieldText("rsa.apk")},
      {"two fingerprints", FieldText("two_rsa.apk"), FieldText("two_rsa.apk")},
  };
  // Both copy controls go through every case and must behave the same.
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(Window().MlSkinImageButton2),
                                  static_cast<QAbstractButton*>(Window().MlURLButton2)}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.name);
      // An empty optional never equals a string, so the blank-field case proves the click still
      // writes the clipboard, with empty text.
      user.clipboard.reset();
      Window().SetFingerprintText(c.field);
      QTest::mouseClick(button, Qt::LeftButton);
      EXPECT_EQ(user.clipboard, c.clipboard);
    }
  }
}

TEST_F(HandlersTest, TheOpenLinkOpensOnlyAFileThatStillExists) {
  Window().MlURLButton1->click();
  EXPECT_TRUE(user.opened.empty());

  // A scratch copy, so the test can delete the shown file afterwards without touching the fixture.
  const std::string copy = scratch.Copy(Fixture("rsa.apk"), "shown.apk");
  DropOne(copy);
  Window().MlURLButton1->click();
  EXPECT_EQ(user.opened, std::vector<std::string>({copy}));

  // Once the shown file is gone, a click must not open it again, so the list stays at one entry.
  std::filesystem::remove(copy);
  Window().MlURLButton1->click();
  EXPECT_EQ(user.opened.size(), 1u);
}

TEST_F(HandlersTest, TheOpenDialogShowsAnApkWithoutTheSwitchRule) {
  DropOne(Fixture("rsa.apk"));
  Window().MlSkinEdit3->setText("typed");
  const std::string before = Window().ReportText();
  // Same package as dsa.apk, but with an upper-case extension, which the open dialog refuses.
  const std::string upper = scratch.Copy(Fixture("dsa.apk"), "DSA.APK");
  struct {
    const char* name;
    std::optional<std::vector<std::string>> choice;
    bool refusedBox;
  } const unchanged[] = {
      {"cancelled", std::nullopt, false},
      {"no such file", std::vector<std::string>{scratch.Path() + "/none.apk"}, false},
      {"a folder", std::vector<std::string>{scratch.Path() + "/"}, false},
      {"an extension in capitals", std::vector<std::string>{upper}, true},
  };
  // None of these choices may change the path or the report. Only the capital extension raises the
  // "请选择APK文件" box, owned by the main window.
  for (const auto& c : unchanged) {
    SCOPED_TRACE(c.name);
    user.boxes.clear();
    user.openChoice = c.choice;
    Window().MlSkinImageButton1->click();
    ASSERT_EQ(user.boxes.size(), c.refusedBox ? 1u : 0u);
    if (c.refusedBox) {
      EXPECT_EQ(user.boxes[0].text, "请选择APK文件");
      EXPECT_EQ(user.boxes[0].caption, "错误");
      EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
      EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::Ok);
      EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::MainWindow);
    }
    EXPECT_EQ(Window().PathText(), Fixture("rsa.apk"));
    EXPECT_EQ(Window().ReportText(), before);
  }
  // The filter is in name|pattern pairs, and the dialog allows one file only.
  ASSERT_FALSE(user.openDialogs.empty());
  EXPECT_EQ(user.openDialogs[0].filter, "安卓安装文件(*.apk)|*.apk|全部文件|*.*");
  EXPECT_FALSE(user.openDialogs[0].multiSelect);

  // A package with two signature files: the routine gives the long form, the handler does not.
  user.openChoice = std::vector<std::string>{Fixture("two_rsa.apk")};
  // The open dialog shows two_rsa.apk and gives the long form, but leaves the typed reference,
  // unlike a drop with the switch on.
  Window().MlSkinImageButton1->click();
  EXPECT_EQ(Window().PathText(), Fixture("two_rsa.apk"));
  EXPECT_EQ(Window().FingerprintText(), FieldText("two_rsa.apk"));
  EXPECT_EQ(Window().ReportText(), before + ReportEntry(Fixture("two_rsa.apk"), FieldText("two_rsa.apk")));
  EXPECT_EQ(Window().ReferenceText(), "typed");
  EXPECT_EQ(Window().WindowHeight(), 548);

  // After "隐藏" a one-signature package opened this way keeps the 273 form.
  Window().MlSkinColorButton3->click();
  user.openChoice = std::vector<std::string>{Fixture("dsa.apk")};
  Window().MlSkinImageButton1->click();
  EXPECT_EQ(Window().PathText(), Fixture("dsa.apk"));
  EXPECT_EQ(Window().WindowHeight(), 273);
}

// A package that cannot be read, shown after one that could, by either way of showing one:
// the fingerprint field keeps nothing of the earlier package, so a compare against its
// fingerprint cannot match.
TEST_F(HandlersTest, APackageThatCannotBeReadShowsNoEarlierFingerprint) {
  const std::string unreadable = Fixture("not_zip.apk");
  const struct {
    const char* name;
    std::function<void()> show;
  } ways[] = {
      {"one-file drop", [&] { DropOne(unreadable); }},
      {"open dialog", [&] {
         user.openChoice = std::vector<std::string>{unreadable};
         Window().MlSkinImageButton1->click();
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    DropOne(Fixture("rsa.apk"));
    // rsa.apk's fingerprint as the reference: the compare at the end could only match if the field
    // still held rsa.apk's text.
    Window().MlSkinEdit3->setText(QString::fromStdString(kRsaMd5));
    user.boxes.clear();
    const std::string report = Window().ReportText();
    way.show();
    ASSERT_EQ(user.boxes.size(), 1u);
    // The box carries the application title set by the fixture, so the error reached the default
    // error box.
    EXPECT_EQ(user.boxes[0].caption, "Sorquel V1.0");
    EXPECT_EQ(Window().PathText(), unreadable);
    EXPECT_EQ(Window().FingerprintText(), "");
    // The unreadable package adds no report entry, although its path is shown.
    EXPECT_EQ(Window().ReportText(), report);
    Window().MlSkinColorButton1->click();
    EXPECT_EQ(Window().MlSkinLabel4->text(), "不匹配");
  }
}

TEST_F(HandlersTest, TheCaptionPictureAndHideSwitchTheHeight) {
  ASSERT_NE(CaptionPicture(), nullptr);
  EXPECT_EQ(CaptionPicture()->pos(), QPoint(4, 5));
  struct {
    const char* name;
    int from;
    std::function<void()> act;
    int to;
  } const cases[] = {
      {"picture at 273", 273, [&] { QTest::mousePress(CaptionPicture(), Qt::LeftButton); }, 548},
      {"picture at 548", 548, [&] { QTest::mousePress(CaptionPicture(), Qt::LeftButton); }, 273},
      {"right button on the picture", 273, [&] { QTest::mousePress(CaptionPicture(), Qt::RightButton); }, 273},
      {"hide at 548", 548, [&] { Window().MlSkinColorButton3->click(); }, 273},
      {"hide at 273", 273, [&] { Window().MlSkinColorButton3->click(); }, 273},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case sets its starting height itself, so the cases do not depend on their order.
    Window().SetWindowSize(485, c.from);
    c.act();
    EXPECT_EQ(Window().WindowHeight(), c.to);
    EXPECT_EQ(Window().width(), 485);
    // The client fills the window below the title bar, e.g. 548 - TitleBarHeight at the long form.
    EXPECT_EQ(Window().Client()->height(), c.to - TForm2::TitleBarHeight);
  }
}

}  // namespace
