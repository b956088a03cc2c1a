// The skin, on the inspector's frame: the frame's geometry, title and title-bar buttons, dragging
// by the title bar (a click does not move the window), the push button's four pictures, the link
// button's colour under the mouse, the focus marks of both, the tick of the check box, and what
// the keys and the actions of assistive technology do to every kind of control.
#include "inspector_frame.h"
#include "skin_button.h"
#include "skin_check_box.h"
#include "skin_image_button.h"
#include "skin_style.h"
#include "skin_switch_button.h"
#include "skin_url_button.h"
#include "skin_window.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using skin::TitleButtonKind;

// The inspector's frame serves as the frame of these tests.
const skin::FrameSettings kFrame = inspector::InspectorFrame();

// The window's size for a client of `client`: the title bar above it.
QSize WindowSize(QSize client) { return client + QSize(0, kFrame.titleBarHeight); }

TEST(SkinWindow, PlacesTitleBarClientAndButtonsAsGivenAndCannotBeResized) {
  skin::TSkinWindow window(kFrame);
  const int width = kFrame.clientSize.width();
  EXPECT_EQ(window.size(), WindowSize(kFrame.clientSize));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(window.Client()->geometry(), QRect(QPoint(0, kFrame.titleBarHeight), kFrame.clientSize));
  EXPECT_EQ(window.TitleLabel()->text(), kFrame.title);
  EXPECT_EQ(window.TitleLabel()->pos(), kFrame.titlePlace);
  EXPECT_EQ(window.TitleLabel()->font().pixelSize(), kFrame.titlePixelSize);
  ASSERT_EQ(window.TitleButtons().size(), kFrame.buttons.size());
  for (size_t i = 0; i < kFrame.buttons.size(); ++i) {
    EXPECT_EQ(window.TitleButtons()[i]->Kind(), kFrame.buttons[i].kind);
    EXPECT_EQ(window.TitleButtons()[i]->pos(), QPoint(width - kFrame.buttons[i].fromRight, kFrame.buttons[i].top));
  }

  const QSize other(485, 241);
  window.SetClientSize(other);
  EXPECT_EQ(window.size(), WindowSize(other));
  for (size_t i = 0; i < kFrame.buttons.size(); ++i)
    EXPECT_EQ(window.TitleButtons()[i]->pos(),
              QPoint(other.width() - kFrame.buttons[i].fromRight, kFrame.buttons[i].top));
}

TEST(SkinWindow, PaintsTitleBarAndBodyInTheirColours) {
  skin::TSkinWindow window(kFrame);
  const QImage image = window.grab().toImage();
  const int bar = kFrame.titleBarHeight;
  EXPECT_EQ(image.pixelColor(5, 5), kFrame.titleBarColour);
  EXPECT_EQ(image.pixelColor(5, bar - 1), kFrame.titleBarColour);
  EXPECT_EQ(image.pixelColor(5, bar), kFrame.bodyColour);
  EXPECT_EQ(image.pixelColor(kFrame.clientSize.width() / 2, bar + kFrame.clientSize.height() / 2), kFrame.bodyColour);
}

TEST(SkinWindow, DraggingTheTitleBarMovesTheWindowAndDraggingTheBodyDoesNot) {
  skin::TSkinWindow window(kFrame);
  window.move(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint start = window.pos();

  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(120, 10));
  QTest::mouseMove(&window, QPoint(160, 35));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(160, 35));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), start + QPoint(40, 25));

  // A click, and a press with a move short of the drag distance, leave the window in place.
  const QPoint moved = window.pos();
  QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(120, 10));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), moved);
  const int shortOfTheDistance = QApplication::startDragDistance() - 1;
  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(120, 10));
  QTest::mouseMove(&window, QPoint(120 + shortOfTheDistance, 10));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(120 + shortOfTheDistance, 10));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), moved);

  QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(120, 200));
  QTest::mouseMove(&window, QPoint(180, 260));
  QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(180, 260));
  QApplication::processEvents();
  EXPECT_EQ(window.pos(), moved);
}

TEST(SkinWindow, TitleBarButtonsMinimizeAndClose) {
  skin::TSkinWindow window(kFrame);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.TitleButtons()[0]->click();
  EXPECT_TRUE(window.isMinimized());
  window.showNormal();
  window.TitleButtons()[1]->click();
  EXPECT_FALSE(window.isVisible());
}

TEST(SkinWindow, CaptionPictureReportsALeftPress) {
  skin::TSkinWindow window(kFrame);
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

// The toggle and press actions that assistive technology offers for each skinned control click
// it once, as the mouse does, so that the control's click handler runs; an on/off control has
// its new state by then. A push button's press is Qt's animated click: down for a moment, then
// the click.
TEST(SkinAccessibleActions, EachActionOfEveryControlClicksItOnce) {
  skin::TSkinWindow window(kFrame);
  QWidget* client = window.Client();
  QPixmap picture(16, 16);
  picture.fill(Qt::red);
  skin::TSkinButton push(QStringLiteral("比较"), {Qt::green, Qt::green, Qt::green, Qt::gray}, client);
  skin::TSkinImageButton image(picture, client);
  image.setAccessibleName(QStringLiteral("打开APK文件"));
  skin::TSkinUrlButton link(QStringLiteral("复制"), Qt::black, client);
  skin::TSkinCheckBox box(QStringLiteral("窗体置顶"), QColor(66, 183, 106), client);
  skin::TSkinSwitchButton toggle(picture, picture, client);
  toggle.setAccessibleName(QStringLiteral("作为对比签名"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const struct {
    QAbstractButton* control;
    const char* name;
    bool onOff;
  } cases[] = {{&push, "比较", false},       {&image, "打开APK文件", false},
               {&link, "复制", false},       {&box, "窗体置顶", true},
               {&toggle, "作为对比签名", true}, {window.TitleButtons()[0], "最小化", false},
               {window.TitleButtons()[1], "关闭", false}};
  const QString toggleAction = QAccessibleActionInterface::toggleAction();
  const QString pressAction = QAccessibleActionInterface::pressAction();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(c.control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(c.name));
    EXPECT_EQ(accessible->role(), c.onOff ? QAccessible::CheckBox : QAccessible::Button);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    const QStringList offered = accessible->actionInterface()->actionNames();
    EXPECT_TRUE(offered.contains(pressAction));
    EXPECT_EQ(offered.contains(toggleAction), c.onOff);
    int clicks = 0;
    bool checkedAtClick = false;
    const auto connection = QObject::connect(c.control, &QAbstractButton::clicked, [&] {
      ++clicks;
      checkedAtClick = c.control->isChecked();
    });
    for (const QString& action : offered) {
      if (action != toggleAction && action != pressAction) continue;
      SCOPED_TRACE(action.toStdString());
      clicks = 0;
      const bool checkedBefore = c.control->isChecked();
      accessible->actionInterface()->doAction(action);
      EXPECT_TRUE(QTest::qWaitFor([&] { return clicks > 0; }));
      QTest::qWait(150);
      EXPECT_EQ(clicks, 1);
      if (c.onOff) {
        EXPECT_EQ(checkedAtClick, !checkedBefore);
        EXPECT_EQ(accessible->state().checked, !checkedBefore);
      }
    }
    QObject::disconnect(connection);
  }
}

}  // namespace
