// The checker window as the user sees it: outer sizes, frame and colours, the caption bar,
// every control at its place with its caption, the state at start, and a picture of each form.
#include "checker_fixture.h"

#include "skin_title_button.h"
#include "text.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace checker;

namespace {

using namespace checker_test;

struct ControlCase {
  const char* name;
  QRect place;  // client coordinates; a zero size: only left and top are fixed (labels)
  const char* caption;
};

// Client coordinates, so a control's window y is TitleBarHeight more. For example, MlSkinEdit1
// spans x 24 to 360.
const ControlCase kControls[] = {
    {"MlSkinLabel6", {21, 8, 0, 0}, "文件路径"},
    {"MlSkinLabel1", {241, 8, 0, 0}, "提示：支持多文件拖拽"},
    {"MlSkinEdit1", {24, 32, 337, 26}, ""},
    {"MlSkinImageButton1", {376, 37, 17, 17}, ""},
    {"MlURLButton1", {399, 37, 24, 13}, "打开"},
    {"MlSkinLabel2", {24, 72, 0, 0}, "签名MD5"},
    {"MlSkinEdit2", {24, 91, 337, 50}, ""},
    {"MlSkinImageButton2", {376, 96, 25, 34}, ""},
    {"MlURLButton2", {407, 104, 24, 13}, "复制"},
    {"MlSkinSwitchButton1", {367, 136, 34, 18}, ""},
    {"MlSkinLabel5", {407, 136, 0, 0}, "作为对比签名"},
    {"MlSkinLabel3", {24, 160, 0, 0}, "对比签名MD5"},
    {"MlSkinLabel4", {301, 160, 60, 13}, ""},
    {"MlSkinEdit3", {24, 192, 337, 26}, ""},
    {"MlSkinColorButton1", {376, 188, 80, 30}, "比较"},
    {"MlSkinMemoEx1", {24, 248, 441, 193}, ""},
    {"MlSkinColorButton2", {24, 472, 80, 30}, "另存为"},
    {"MlSkinColorButton3", {376, 464, 80, 30}, "隐藏"},
};

// Returns an empty string for any other kind of widget, which the cases with "" as caption accept.
QString CaptionOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* area = qobject_cast<QPlainTextEdit*>(control)) return area->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  return {};
}

class LayoutTest : public CheckerWindowTest {
 protected:
  // grab() renders the whole window, caption bar included, so x and y are window coordinates, not
  // client ones.
  QColor PixelAt(int x, int y) { return Window().grab().toImage().pixelColor(x, y); }
};

TEST_F(LayoutTest, EveryControlSitsAtItsPlaceWithItsCaption) {
  for (const ControlCase& c : kControls) {
    SCOPED_TRACE(c.name);
    auto* control = Window().findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), Window().Client());
    // QRect::isEmpty() is true for the zero-size label entries, so only their top-left corner is
    // compared.
    if (c.place.isEmpty())
      EXPECT_EQ(control->pos(), c.place.topLeft());
    else
      EXPECT_EQ(control->geometry(), c.place);
    EXPECT_EQ(CaptionOf(control).toStdString(), c.caption);
  }
}

TEST_F(LayoutTest, OuterSizesFrameAndCaptionBar) {
  EXPECT_EQ(Window().size(), QSize(485, 273));
  EXPECT_EQ(Window().minimumSize(), Window().maximumSize());  // the user cannot resize it
  EXPECT_EQ(Window().Client()->geometry(), QRect(0, TForm2::TitleBarHeight, 485, 273 - TForm2::TitleBarHeight));
  // The short form ends below the reference row and above the report area.
  EXPECT_LE(TForm2::TitleBarHeight + 218, 273);
  EXPECT_GT(TForm2::TitleBarHeight + Window().MlSkinMemoEx1->y(), 273);
  // The long form holds the whole layout.
  Window().SetWindowSize(485, 548);
  EXPECT_EQ(Window().size(), QSize(485, 548));
  // QRect::bottom() is top + height - 1, so for MlSkinColorButton2 that is 472 + 30 - 1 = 501
  // client pixels.
  EXPECT_LE(TForm2::TitleBarHeight + Window().MlSkinColorButton2->geometry().bottom(), 548);

  EXPECT_EQ(Window().windowTitle(), "Sorquel V1.0");
  EXPECT_EQ(Window().TitleLabel()->text(), "Sorquel V1.0");
  EXPECT_EQ(Window().TitleLabel()->pos(), QPoint(22, 5));
  ASSERT_EQ(Window().TitleButtons().size(), 1u);
  EXPECT_EQ(Window().TitleButtons()[0]->Kind(), skin::TitleButtonKind::Close);
  // The single close button starts 45 pixels from the right edge, at x 440.
  EXPECT_EQ(Window().TitleButtons()[0]->x(), 485 - 45);

  EXPECT_EQ(PixelAt(200, 2), QColor(250, 177, 121));              // the caption bar
  EXPECT_EQ(PixelAt(5, TForm2::TitleBarHeight + 100), QColor(255, 251, 240));  // the window
  // The caption colour at pixel (0, 0) shows the corner is not rounded.
  EXPECT_EQ(PixelAt(0, 0), QColor(250, 177, 121));                // square corners
}

TEST_F(LayoutTest, CentredOnTheDesktopWhenFirstShown) {
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  EXPECT_EQ(Window().frameGeometry().center().x(), desktop.center().x());
  // One pixel of slack in y allows for rounding when the height difference between window and
  // desktop is odd.
  EXPECT_LE(std::abs(Window().frameGeometry().center().y() - desktop.center().y()), 1);
}

TEST_F(LayoutTest, TheStateAtStart) {
  EXPECT_TRUE(Window().MlSkinEdit1->isReadOnly());
  EXPECT_FALSE(Window().MlSkinEdit1->isEnabled());
  Window().MlSkinEdit1->ensurePolished();
  // MlSkinEdit1 is disabled, so its text shows in the palette's disabled text colour.
  EXPECT_EQ(Window().MlSkinEdit1->palette().color(QPalette::Disabled, QPalette::Text), QColor(204, 204, 204));
  EXPECT_FALSE(Window().MlSkinEdit2->isReadOnly());
  EXPECT_FALSE(Window().MlSkinEdit3->isReadOnly());
  EXPECT_FALSE(Window().MlSkinMemoEx1->isReadOnly());
  EXPECT_EQ(Window().MlSkinEdit2->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Window().MlSkinMemoEx1->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(Window().MlSkinMemoEx1->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(Window().MlSkinLabel4->alignment() & Qt::AlignRight);
  EXPECT_EQ(Window().MlSkinLabel4->text(), "");
  EXPECT_EQ(Window().ResultColour(), TLabelColour::Black);
  EXPECT_FALSE(Window().SwitchOn());
  EXPECT_TRUE(Window().acceptDrops());
  for (const char* field : {"MlSkinEdit1", "MlSkinEdit2", "MlSkinEdit3", "MlSkinMemoEx1"})
    EXPECT_EQ(CaptionOf(Window().findChild<QWidget*>(field)), "") << field;

  // The switch shows another picture when on.
  const QImage off = Window().MlSkinSwitchButton1->grab().toImage();
  Window().MlSkinSwitchButton1->setChecked(true);
  // Only a change of the rendered image is required, not any particular picture.
  EXPECT_NE(Window().MlSkinSwitchButton1->grab().toImage(), off);
}

TEST_F(LayoutTest, TextsKeepEverythingButTheirLineEnds) {
  // Holds a non-breaking space (UTF-8 C2 A0), CR LF, a lone CR, LF, a tab and a trailing space.
  // Only the CR LF and the CR become LF.
  const std::string text = "a\xc2\xa0" "b\r\nc\rd\ne\t ";
  Window().SetFingerprintText(text);
  EXPECT_EQ(Window().FingerprintText(), "a\xc2\xa0" "b\nc\nd\ne\t ");
  Window().SetReportText(text);
  EXPECT_EQ(Window().ReportText(), "a\xc2\xa0" "b\nc\nd\ne\t ");
  Window().SetReportText("a\xc2\xa0" "b\nc\nd\ne\t more\n");
  EXPECT_EQ(Window().ReportText(), "a\xc2\xa0" "b\nc\nd\ne\t more\n");
  // Setting the report replaces its text rather than appending: the shorter "other" leaves nothing
  // of the text before it.
  Window().SetReportText("other");
  EXPECT_EQ(Window().ReportText(), "other");
}

TEST_F(LayoutTest, TheCloseButtonClosesTheWindowAndItsHandlersEnd) {
  QTest::mouseClick(Window().TitleButtons()[0], Qt::LeftButton);
  EXPECT_FALSE(Window().isVisible());
  // The extraction buffer is gone; a late drop or click starts nothing.
  Drop(Window(), {Fixture("rsa.apk")});
  Window().MlSkinColorButton1->click();
  EXPECT_EQ(Window().ReportText(), "");
  EXPECT_TRUE(user.boxes.empty());
}

// One picture of each form, kept with the test output.
TEST_F(LayoutTest, PicturesOfBothForms) {
  // TEST_OUTPUT_DIR is taken from the build. The folder is created so that both saves can succeed.
  std::filesystem::create_directories(TEST_OUTPUT_DIR);
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  const std::string shortForm = std::string(TEST_OUTPUT_DIR) + "/checker-short-form.png";
  ASSERT_TRUE(Window().grab().save(QString::fromStdString(shortForm)));
  std::printf("checker window, short form, after a drop of rsa.apk: %s\n", shortForm.c_str());

  // Dropping several files gives the long form, hence the 485 x 548 picture checked below.
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk"), Fixture("two_rsa.apk"), Fixture("dsa.apk")}));
  Window().MlSkinSwitchButton1->setChecked(true);
  // With the switch on, the reference is set to the field's trimmed fingerprint, so the compare in
  // the picture shows a match.
  Window().MlSkinEdit3->setText(QString::fromStdString(Trim(Window().FingerprintText())));
  Window().MlSkinColorButton1->click();
  const std::string longForm = std::string(TEST_OUTPUT_DIR) + "/checker-long-form.png";
  const QImage picture = Window().grab().toImage();
  EXPECT_EQ(picture.size(), QSize(485, 548));
  ASSERT_TRUE(picture.save(QString::fromStdString(longForm)));
  std::printf("checker window, long form, after a drop of three packages: %s\n", longForm.c_str());
}

}  // namespace
