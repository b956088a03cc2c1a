// The inspector window as the user sees it: frame, title, every control at its place with its
// text and hint; the state after start-up; placement on the first monitor; the picture and
// the calls posted from other threads.
#include "window_fixture.h"
#include "window_placement.h"

#include "program_folder.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCheckBox>
#include <QGroupBox>

#include <gtest/gtest.h>

using namespace inspector;

namespace {

using window_test::NewWindow;

// One expected control. It is looked up by object name anywhere under the window, then checked
// against its parent, its place, the text that TextOf reads for its widget kind, and its tooltip,
// with text and hint read as UTF-8.
struct ControlCase {
  const char* name;
  const char* parent;  // the client area or a group box
  QRect place;         // a zero size: only the left and top are fixed (labels take their text's size)
  const char* text;
  const char* hint;
};

// Places are relative to the parent widget, because geometry() and pos() are parent-relative.
// Label1's {18, 15}, for example, is inside MlSkinGroupBox2, which itself sits at {22, 10} in the
// client area. Rows with a zero width or height check only the top-left corner.
const ControlCase Controls[] = {
    {"MlSkinLabel1", "client", {85, 2, 0, 0}, "Tips:拖文件到窗口即可检查apk信息", ""},
    {"MlSkinLabel2", "client", {272, 148, 0, 0}, "logo", ""},
    {"MlSkinGroupBox2", "client", {22, 10, 322, 243}, "APK信息", ""},
    {"Label1", "MlSkinGroupBox2", {18, 15, 0, 0}, "包名", "Package Name"},
    {"MlSkinEdit1", "MlSkinGroupBox2", {63, 19, 231, 20}, "", ""},
    {"Label2", "MlSkinGroupBox2", {18, 48, 0, 0}, "名称", ""},
    {"MlSkinEdit2", "MlSkinGroupBox2", {63, 45, 231, 20}, "", ""},
    {"Label5", "MlSkinGroupBox2", {12, 78, 0, 0}, "证书MD5", ""},
    {"MlSkinEdit5", "MlSkinGroupBox2", {63, 75, 231, 20}, "", ""},
    {"Label3", "MlSkinGroupBox2", {12, 104, 0, 0}, "版本号", "Version"},
    {"MlSkinEdit3", "MlSkinGroupBox2", {63, 101, 161, 20}, "", ""},
    {"Label4", "MlSkinGroupBox2", {3, 130, 0, 0}, "内部版本号", "Version Code"},
    {"MlSkinEdit4", "MlSkinGroupBox2", {63, 127, 161, 20}, "", ""},
    {"Label9", "MlSkinGroupBox2", {15, 155, 0, 0}, "Min.SDK", ""},
    {"MlSkinEdit9", "MlSkinGroupBox2", {63, 151, 161, 20}, "", ""},
    {"Image3", "MlSkinGroupBox2", {230, 101, 60, 57}, "", "右键菜单选择保存logo文件"},
    {"Label10", "MlSkinGroupBox2", {238, 158, 0, 0}, "", ""},
    {"Label11", "MlSkinGroupBox2", {13, 192, 0, 0}, "权限要求", ""},
    {"MlSkinListBox1", "MlSkinGroupBox2", {63, 177, 230, 51}, "", ""},
    {"MlSkinGroupBox1", "client", {22, 257, 315, 98}, "文件信息", ""},
    {"Label6", "MlSkinGroupBox1", {15, 10, 0, 0}, "文件名", ""},
    {"MlSkinEdit6", "MlSkinGroupBox1", {63, 5, 231, 20}, "", ""},
    {"Label7", "MlSkinGroupBox1", {21, 32, 0, 0}, "MD5", ""},
    {"MlSkinEdit7", "MlSkinGroupBox1", {63, 29, 231, 20}, "", ""},
    {"Label8", "MlSkinGroupBox1", {21, 56, 0, 0}, "大小", ""},
    {"MlSkinEdit8", "MlSkinGroupBox1", {63, 55, 231, 20}, "", ""},
    {"MlSkinGroupBox3", "client", {22, 353, 312, 81}, "其他", ""},
    {"MlSkinButton1", "MlSkinGroupBox3", {37, 3, 98, 32}, "关联APK", ""},
    {"MlSkinButton2", "MlSkinGroupBox3", {199, 3, 91, 32}, "取消关联", ""},
    {"MlURLButton2", "MlSkinGroupBox3", {230, 47, 48, 13}, "官方微博", ""},
    {"MlSkinCheckBox1", "client", {51, 414, 68, 17}, "窗体置顶", ""},
    {"MlURLButton1", "client", {160, 415, 48, 13}, "官方主页", ""},
};

// Tries the widget kinds in order, and the first cast that succeeds gives the text. A check box is
// a QAbstractButton, so it yields its button text. A widget of none of these kinds, such as a list
// box, yields an empty string, so its row must give "".
QString TextOf(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(control)) return box->title();
  return {};
}

// ASSERT_NE inside the loop ends the whole test at the first control that is missing, not just
// that row. Every line edit found must also be read-only.
TEST(InspectorWindow, EveryControlSitsAtItsPlaceWithItsTextAndHint) {
  RecordingUser user;
  TForm2& window = NewWindow();
  for (const ControlCase& c : Controls) {
    SCOPED_TRACE(c.name);
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(c.name));
    ASSERT_NE(control, nullptr);
    // The word "client" stands for window.Client(), not for a child found by name, because the
    // client area is compared by pointer.
    const QWidget* parent = std::string(c.parent) == "client" ? window.Client()
                                                               : window.findChild<QWidget*>(QString::fromLatin1(c.parent));
    EXPECT_EQ(control->parentWidget(), parent);
    // QRect::isEmpty() holds when the width or height is zero. A row like {85, 2, 0, 0} therefore
    // compares only pos(), while a sized row compares the full geometry.
    if (c.place.isEmpty())
      EXPECT_EQ(control->pos(), c.place.topLeft());
    else
      EXPECT_EQ(control->geometry(), c.place);
    EXPECT_EQ(TextOf(control), QString::fromUtf8(c.text));
    EXPECT_EQ(control->toolTip(), QString::fromUtf8(c.hint));
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      EXPECT_TRUE(edit->isReadOnly());
    }
  }
}

// The client area of 356 by 439 starts at y 32, below the title bar. The title buttons are placed
// from that width: Minimize at 356 - 55 = 301 and Close at 356 - 30 = 326. Equal minimum and
// maximum sizes make the window fixed in size.
TEST(InspectorWindow, FrameTitleAndTitleBarButtonsAreAsGiven) {
  RecordingUser user;
  TForm2& window = NewWindow();
  EXPECT_EQ(window.Client()->size(), QSize(356, 439));
  EXPECT_EQ(window.Client()->pos(), QPoint(0, 32));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Pravina 3.3 正式版"));
  EXPECT_EQ(window.TitleLabel()->pos(), QPoint(18, 8));
  EXPECT_EQ(window.TitleLabel()->font().pixelSize(), 13);
  ASSERT_EQ(window.TitleButtons().size(), 2u);
  EXPECT_EQ(window.TitleButtons()[0]->Kind(), skin::TitleButtonKind::Minimize);
  EXPECT_EQ(window.TitleButtons()[0]->pos(), QPoint(356 - 55, 3));
  EXPECT_EQ(window.TitleButtons()[1]->Kind(), skin::TitleButtonKind::Close);
  EXPECT_EQ(window.TitleButtons()[1]->pos(), QPoint(356 - 30, 3));
  EXPECT_EQ(window.font().pixelSize(), 11);
  EXPECT_EQ(window.windowTitle(), QString::fromStdString(plat::ApplicationTitle()));

  // Pixel (3, 3) lies in the title bar and pixel (3, 40) lies in the client area below y 32, so
  // the grab checks both painted colours.
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(3, 3), QColor(66, 183, 106));
  EXPECT_EQ(image.pixelColor(3, 40), QColor(Qt::white));
}

TEST(InspectorWindow, IconPopupMenuHoldsTheTwoSaveItems) {
  RecordingUser user;
  TForm2& window = NewWindow();
  ASSERT_EQ(window.PopupMenu1->actions().size(), 2);
  EXPECT_EQ(window.PopupMenu1->actions()[0], window.N1);
  EXPECT_EQ(window.N1->text(), QStringLiteral("以包名命名"));
  EXPECT_EQ(window.N2->text(), QStringLiteral("以软件名称命名"));
  // With CustomContextMenu, a right click on Image3 emits customContextMenuRequested instead of
  // showing Qt's default menu.
  EXPECT_EQ(window.Image3->contextMenuPolicy(), Qt::CustomContextMenu);
}

// NewWindow does not show the window, so it stays hidden after start-up. The globals Form2,
// SharedMemStream and AppDir are already set by then.
TEST(InspectorWindow, StartUpWithoutArgumentsLeavesTheWindowReadyForDrops) {
  RecordingUser user;
  TForm2& window = NewWindow();
  EXPECT_EQ(Form2, &window);
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_TRUE(window.acceptDrops());
  EXPECT_EQ(window.Label10(), "");
  EXPECT_FALSE(window.MlSkinLabel2->isHidden());
  EXPECT_FALSE(window.MlSkinCheckBox1->isChecked());
  EXPECT_NE(SharedMemStream, nullptr);
  EXPECT_EQ(AppDir, plat::ProgramFolder());
  EXPECT_FALSE(window.isVisible());
}

// Each edge is corrected separately. Traced: a window at x 900 and 356 wide would end at 1256,
// past 1024, so x becomes 1024 - 356 = 668. When the window is larger than the monitor, the left
// and top edges are kept at 0.
TEST(FullyVisiblePlace, MovesTheWindowOntoTheMonitorKeepingItsSize) {
  const QRect monitor(0, 0, 1024, 768);
  struct Case {
    QRect window;
    QPoint expected;
  } cases[] = {
      {{100, 100, 356, 471}, {100, 100}},           // inside: unchanged
      {{900, 100, 356, 471}, {1024 - 356, 100}},    // beyond the right edge
      {{-50, 100, 356, 471}, {0, 100}},             // left of the left edge
      {{100, 500, 356, 471}, {100, 768 - 471}},     // below the bottom edge
      {{100, -20, 356, 471}, {100, 0}},             // above the top edge
      {{-10, -10, 2000, 900}, {0, 0}},              // larger than the monitor: the left and top win
      {{668, 297, 356, 471}, {668, 297}},           // exactly at the right and bottom edges
  };
  // The window's x tells the failing row apart, since each case starts at a different x.
  for (const Case& c : cases) EXPECT_EQ(FullyVisiblePlace(c.window, monitor), c.expected) << c.window.x();
    // A second monitor's bounds start where the first one's end.
  EXPECT_EQ(FullyVisiblePlace({2100, 10, 356, 471}, {1024, 0, 1280, 1024}), QPoint(2304 - 356, 10));
  // On the second monitor, which spans x 1024 to 2304: a window at 2100 would end at 2456, so it
  // moves to 2304 - 356 = 1948. A window at 900 lies left of 1024, so it moves to 1024.
  EXPECT_EQ(FullyVisiblePlace({900, 10, 356, 471}, {1024, 0, 1280, 1024}), QPoint(1024, 10));
}

// Fills an image of `size` with one colour and returns its bytes as written by Qt in `format`.
// These bytes are both the input to AssignPicture and the expected PictureBytes.
QByteArray Encoded(const char* format, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Each assignment replaces the previous picture. The bytes must come back unchanged, not
// re-encoded, while the size comes from decoding them.
TEST(InspectorWindow, PictureDecodesAnyFormatAndKeepsTheBytesExactly) {
  RecordingUser user;
  TForm2& window = NewWindow();
  // Qt writes no GIF; this one is one white pixel.
  const QByteArray gif = QByteArray::fromHex(
      "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
  struct Case {
    const char* format;
    QByteArray bytes;
    QSize size;
  } cases[] = {
      {"PNG", Encoded("PNG", QSize(48, 36)), QSize(48, 36)},
      {"JPEG", Encoded("JPEG", QSize(40, 30)), QSize(40, 30)},
      {"BMP", Encoded("BMP", QSize(16, 12)), QSize(16, 12)},
      {"GIF", gif, QSize(1, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The view is built with an explicit length because encoded images contain zero bytes, and a
    // length taken from the first zero would cut them short.
    window.AssignPicture(std::string_view(c.bytes.constData(), static_cast<size_t>(c.bytes.size())));
    EXPECT_FALSE(window.PictureEmpty());
    EXPECT_EQ(window.PictureWidth(), c.size.width());
    EXPECT_EQ(window.PictureHeight(), c.size.height());
    EXPECT_EQ(window.PictureBytes(), c.bytes.toStdString());
    EXPECT_FALSE(window.Image3->pixmap().isNull());
  }
  window.ClearPicture();
  EXPECT_TRUE(window.PictureEmpty());
  EXPECT_TRUE(window.Image3->pixmap().isNull());
}

// A failed decode throws EAppError and also drops the PNG assigned before it. Afterwards the
// picture is empty and PictureBytes is "", rather than keeping the old image.
TEST(InspectorWindow, BytesThatNoDecoderTakesAreAnInvalidImageAndLeaveThePictureEmpty) {
  RecordingUser user;
  TForm2& window = NewWindow();
  const QByteArray png = Encoded("PNG", QSize(8, 8));
  window.AssignPicture(std::string_view(png.constData(), static_cast<size_t>(png.size())));
  try {
    window.AssignPicture("not a picture");
    // Reached only if AssignPicture returned normally, which counts as a failure.
    FAIL() << "no error";
  } catch (const EAppError& error) {
    EXPECT_STREQ(error.what(), "Invalid image");
  }
  EXPECT_TRUE(window.PictureEmpty());
  EXPECT_EQ(window.PictureBytes(), "");
}

// A call posted from another thread is queued and runs only when the GUI thread processes events.
// The join makes sure the posting has finished before ran is checked.
TEST(InspectorWindow, PostedCallsRunOnTheGuiThreadUntilTheWindowCloses) {
  RecordingUser user;
  TForm2& window = NewWindow();
  int ran = 0;
  std::thread([&] { window.PostToGui([&] { ++ran; }); }).join();
  EXPECT_EQ(ran, 0);
  window_test::ProcessEvents();
  EXPECT_EQ(ran, 1);

  // The call is posted, then the window closes before events run. Since ran stays 1, a call still
  // queued at close is not run.
  window.PostToGui([&] { ++ran; });
  window.close();
  window_test::ProcessEvents();
  EXPECT_EQ(ran, 1);
}

}  // namespace
