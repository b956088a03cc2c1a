// The skin: the frame's geometry, title and title-bar buttons, dragging by the title bar, the
// push button's four pictures, the link button's colour under the mouse, the focus marks of both
// and the tick of the check box.
#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_image_button.h"
#include "skin_style.h"
#include "skin_switch_button.h"
#include "skin_url_button.h"
#include "skin_window.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using skin::TitleButtonKind;

skin::FrameSettings InspectorLikeFrame() {
  skin::FrameSettings settings;
  settings.clientSize = QSize(356, 439);
  settings.titleBarHeight = 32;
  settings.titleBarColour = QColor(66, 183, 106);
  settings.bodyColour = Qt::white;
  settings.title = QStringLiteral("Pravina 3.3 正式版");
  settings.titlePlace = QPoint(18, 8);
  settings.titlePixelSize = 13;
  settings.titleTextColour = Qt::white;
  settings.buttons = {{TitleButtonKind::Minimize, 55, 3}, {TitleButtonKind::Close, 30, 3}};
  return settings;
}

TEST(SkinWindow, PlacesTitleBarClientAndButtonsAsGivenAndCannotBeResized) {
  skin::TSkinWindow window(InspectorLikeFrame());
  EXPECT_EQ(window.size(), QSize(356, 471));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.Client()->geometry(), QRect(0, 32, 356, 439));
  EXPECT_EQ(window.TitleLabel()->text(), QStringLiteral("Pravina 3.3 正式版"));
  EXPECT_EQ(window.TitleLabel()->pos(), QPoint(18, 8));
  EXPECT_EQ(window.TitleLabel()->font().pixelSize(), 13);
  ASSERT_EQ(window.TitleButtons().size(), 2u);
  EXPECT_EQ(window.TitleButtons()[0]->Kind(), TitleButtonKind::Minimize);
  EXPECT_EQ(window.TitleButtons()[0]->pos(), QPoint(356 - 55, 3));
  EXPECT_EQ(window.TitleButtons()[1]->pos(), QPoint(356 - 30, 3));

  window.SetClientSize(QSize(485, 241));
  EXPECT_EQ(window.size(), QSize(485, 273));
  EXPECT_EQ(window.TitleButtons()[1]->pos(), QPoint(485 - 30, 3));
}

TEST(SkinWindow, PaintsTitleBarAndBodyInTheirColours) {
  skin::TSkinWindow window(InspectorLikeFrame());
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.pixelColor(5, 5), QColor(66, 183, 106));
  EXPECT_EQ(image.pixelColor(5, 31), QColor(66, 183, 106));
  EXPECT_EQ(image.pixelColor(5, 32), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(200, 400), QColor(Qt::white));
}

TEST(SkinWindow, DraggingTheTitleBarMovesTheWindowAndDraggingTheBodyDoesNot) {
  skin::TSkinWindow window(InspectorLikeFrame());
  window.move(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();

  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(120, 10));
  QTest::mouseMove(&window, QPoint(160, 35));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(160, 35));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), start + QPoint(40, 25));

  const QPoint moved = window.pos();
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(120, 200));
  QTest::mouseMove(&window, QPoint(180, 260));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(180, 260));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), moved);
}

TEST(SkinWindow, TitleBarButtonsMinimizeAndClose) {
  skin::TSkinWindow window(InspectorLikeFrame());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.TitleButtons()[0]->click();
  EXPECT_TRUE(window.isMinimized());
  window.showNormal();
  window.TitleButtons()[1]->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(SkinWindow, CaptionPictureReportsALeftPress) {
  skin::TSkinWindow window(InspectorLikeFrame());
  QPixmap picture(12, 12);
  picture.fill(Qt::red);
  int presses = 0;
  window.SetCaptionPicture(picture, QPoint(4, 5), [&] { ++presses; });
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();
  QTest::mouseClick(window.childAt(8, 9), Qt::LeftButton);
  QTest::mouseClick(window.childAt(8, 9), Qt::RightButton);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(window.pos(), start);
  EXPECT_EQ(window.grab().toImage().pixelColor(8, 9), QColor(Qt::red));
}

// The colour of the button face at its left edge, clear of the caption.
QColor FaceColour(QWidget& button) { return button.grab().toImage().pixelColor(3, button.height() / 2); }

// Moves the mouse onto `widget` (or off it), as the user would.
void Hover(QWidget& widget, bool over) {
  QTest::mouseMove(widget.window(), over ? widget.mapTo(widget.window(), QPoint(2, 2)) : QPoint(1, 1));
  QApplication::processEvents();
}

TEST(SkinButton, DrawsFourDistinctStatesWithAWhiteCaption) {
  QWidget parent;
  parent.resize(200, 100);
  const skin::ButtonColours colours{QColor(66, 183, 106), QColor(90, 205, 130), QColor(40, 140, 80),
                                    QColor(170, 170, 170)};
  skin::TSkinButton button(QStringLiteral("关联APK"), colours, &parent);
  button.setGeometry(37, 40, 98, 32);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  button.ensurePolished();
  EXPECT_EQ(button.palette().color(QPalette::ButtonText), QColor(Qt::white));

  std::set<QRgb> faces;
  faces.insert(FaceColour(button).rgb());
  Hover(button, true);
  ASSERT_TRUE(button.underMouse());
  faces.insert(FaceColour(button).rgb());
  button.setDown(true);
  faces.insert(FaceColour(button).rgb());
  button.setDown(false);
  Hover(button, false);
  button.setEnabled(false);
  faces.insert(FaceColour(button).rgb());
  EXPECT_EQ(faces.size(), 4u);
}

bool HasBlueText(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() > 180 && c.red() < 120 && c.green() < 120) return true;
    }
  return false;
}

TEST(SkinUrlButton, TurnsBlueUnderTheMouseAndShowsTheHandCursor) {
  QWidget parent;
  parent.resize(200, 100);
  parent.setStyleSheet(skin::ControlStyleSheet({Qt::black, Qt::gray, QColor(66, 183, 106)}));
  skin::TSkinUrlButton link(QStringLiteral("官方主页"), Qt::black, &parent);
  link.setFont(skin::SkinFont(11));
  link.setGeometry(60, 40, 48, 13);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_FALSE(HasBlueText(link.grab().toImage()));
  Hover(link, true);
  ASSERT_TRUE(link.underMouse());
  EXPECT_TRUE(HasBlueText(link.grab().toImage()));
  Hover(link, false);
  ASSERT_FALSE(link.underMouse());
  EXPECT_FALSE(HasBlueText(link.grab().toImage()));
}

// How many pixels of `after` differ from `before` and lie within a few units of `colour`.
int PixelsTurnedTo(const QImage& before, const QImage& after, QColor colour) {
  int count = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = 0; x < after.width(); ++x) {
      const QColor c = after.pixelColor(x, y);
      const bool near = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                            std::abs(c.blue() - colour.blue()) <= 60;
      if (near && c != before.pixelColor(x, y)) ++count;
    }
  return count;
}

// A focused push button shows a dotted frame in its caption's white inside its rim; a focused
// link a dotted line in its colour under its caption; a focused check box a dotted frame in the
// accent colour around its caption.
TEST(SkinFocusMark, AFocusedButtonOrLinkShowsAMarkInTheSkinsColours) {
  QWidget parent;
  parent.resize(200, 100);
  parent.setStyleSheet(skin::ControlStyleSheet({Qt::black, Qt::gray, QColor(66, 183, 106)}));
  skin::TSkinButton button(QStringLiteral("关联APK"), {QColor(66, 183, 106), QColor(90, 205, 130), QColor(40, 140, 80),
                                                      QColor(170, 170, 170)}, &parent);
  button.setGeometry(37, 10, 98, 32);
  skin::TSkinUrlButton link(QStringLiteral("官方主页"), QColor(0, 0, 0), &parent);
  link.setGeometry(60, 60, 48, 13);
  skin::TSkinCheckBox box(QStringLiteral("窗体置顶"), QColor(66, 183, 106), &parent);
  box.setGeometry(120, 60, 68, 17);
  parent.show();
  parent.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
  const struct {
    QWidget* control;
    QColor mark;
    int atLeast;
  } cases[] = {{&button, Qt::white, 60}, {&link, Qt::black, 12}, {&box, QColor(66, 183, 106), 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control->metaObject()->className());
    parent.setFocus();
    const QImage unfocused = parent.grab(c.control->geometry()).toImage();
    c.control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(c.control->hasFocus());
    EXPECT_GE(PixelsTurnedTo(unfocused, parent.grab(c.control->geometry()).toImage(), c.mark), c.atLeast);
  }
}

TEST(SkinCheckBox, ACheckedBoxShowsATickInTheAccentColour) {
  const QColor accent(66, 183, 106);
  QWidget parent;
  parent.resize(200, 100);
  parent.setStyleSheet(skin::ControlStyleSheet({Qt::black, QColor(190, 190, 190), accent}));
  skin::TSkinCheckBox box(QStringLiteral("窗体置顶"), accent, &parent);
  box.setGeometry(51, 40, 68, 17);
  parent.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
  const QImage unchecked = box.grab().toImage();
  box.setChecked(true);
  const QImage checked = box.grab().toImage();
  // The tick lies inside the box's frame, clear of the frame itself.
  const QRect inside(4, 5, 7, 7);
  EXPECT_GE(PixelsTurnedTo(unchecked.copy(inside), checked.copy(inside), accent), 8);
  box.setChecked(false);
  EXPECT_EQ(box.grab().toImage(), unchecked);
}

// Return, Enter and Space each press a focused button of every kind once; a switch changes its
// state with the press, before the click reaches its handler.
TEST(SkinButtonKeys, ReturnEnterAndSpacePressTheFocusedButtonOnce) {
  QWidget parent;
  parent.resize(200, 100);
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  skin::TSkinButton push(QStringLiteral("比较"), {Qt::green, Qt::green, Qt::green, Qt::gray}, &parent);
  skin::TSkinImageButton image(picture, &parent);
  skin::TSkinUrlButton link(QStringLiteral("复制"), Qt::black, &parent);
  skin::TSkinSwitchButton toggle(picture, picture, &parent);
  parent.show();
  parent.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
              {"Enter", Qt::Key_Enter, Qt::KeypadModifier},
              {"Space", Qt::Key_Space, Qt::NoModifier}};
  for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{&push, &image, &link, &toggle}) {
    int clicks = 0;
    bool checkedAtClick = false;
    const auto connection = QObject::connect(button, &QAbstractButton::clicked, [&] {
      ++clicks;
      checkedAtClick = button->isChecked();
    });
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    for (const auto& k : keys) {
      SCOPED_TRACE(k.name);
      clicks = 0;
      const bool checkedBefore = button->isChecked();
      QTest::keyClick(button, k.key, k.modifiers);
      EXPECT_EQ(clicks, 1);
      if (button == &toggle) {
        EXPECT_EQ(checkedAtClick, !checkedBefore);
      }
    }
    QObject::disconnect(connection);
  }
}

}  // namespace
