// What a user reads and hears of the inspector window: after an inspection every control is at
// the base font, every text whole within its control and every caption clear of its edit; the
// edits and the list are named for assistive technology by their captions.
#include "window_fixture.h"

#include "text_fit.h"
#include "text.h"

#include <QAccessible>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace inspector;

namespace {

using window_test::NewWindow;

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

TEST(InspectorTexts, AfterAnInspectionEveryTextFitsItsControlAtTheBaseFont) {
  RecordingUser user;
  // A short path, so that the file-name field can show it whole wherever the tests run.
  ScratchFolder folder("/tmp");
  TForm2& window = NewWindow({folder.Copy(Fixture("sample.apk"), "sample.apk")});
  ASSERT_TRUE(user.boxes.empty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.EditText(TEdit::MlSkinEdit7).empty(); }));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Both digests are there in full: 32 hexadecimal digits each.
  EXPECT_EQ(Trim(window.EditText(TEdit::MlSkinEdit5)).size(), 32u);
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit7).size(), 32u);
  EXPECT_EQ(Lines(text_fit::Faults(*window.Client(), 11, QStringLiteral("Tahoma"))), "");
  window.close();
}

TEST(InspectorTexts, TheCheckFindsACutTextAndACoveredCaption) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.MlSkinEdit7->setText(QString(40, u'0'));
  window.Label9->move(window.MlSkinEdit9->x() - window.Label9->width() + 1, window.Label9->y());
  const std::vector<std::string> faults = text_fit::Faults(*window.Client(), 11, QStringLiteral("Tahoma"));
  EXPECT_THAT(faults, testing::UnorderedElementsAre(testing::StartsWith("MlSkinEdit7: \"0000"),
                                                    "Label9 overlaps MlSkinEdit9"));
  // A control at another size is found too.
  QFont font = window.Label1->font();
  font.setPixelSize(12);
  window.Label1->setFont(font);
  const std::vector<std::string> more = text_fit::Faults(*window.Client(), 11, QStringLiteral("Tahoma"));
  EXPECT_NE(std::find(more.begin(), more.end(), "Label1: font Tahoma 12 px"), more.end()) << Lines(more);
}

// The content width is where the edit starts to scroll: the longest run of digits within it
// shows the same from either end, one digit more does not.
TEST(InspectorTexts, AnEditScrollsItsTextOnlyBeyondItsContentWidth) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QLineEdit& edit = *window.MlSkinEdit7;
  const int digit = edit.fontMetrics().horizontalAdvance(u'0');
  const int fitting = (text_fit::ContentWidth(edit) - 2) / digit;
  auto scrolls = [&](int digits) {
    edit.setText(QString(digits, u'0'));
    edit.setCursorPosition(digits);
    const QImage atEnd = edit.grab().toImage();
    edit.setCursorPosition(0);
    return edit.grab().toImage() != atEnd;
  };
  EXPECT_FALSE(scrolls(fitting));
  EXPECT_TRUE(scrolls(fitting + 1));
  window.close();
}

TEST(InspectorTexts, ScreenReadersHearEachFieldByItsCaption) {
  RecordingUser user;
  TForm2& window = NewWindow();
  const std::pair<QWidget*, const char*> names[] = {
      {window.MlSkinEdit1, "包名"},     {window.MlSkinEdit2, "名称"},      {window.MlSkinEdit5, "证书MD5"},
      {window.MlSkinEdit3, "版本号"},   {window.MlSkinEdit4, "内部版本号"}, {window.MlSkinEdit9, "Min.SDK"},
      {window.MlSkinListBox1, "权限要求"}, {window.MlSkinEdit6, "文件名"},  {window.MlSkinEdit7, "MD5"},
      {window.MlSkinEdit8, "大小"},
  };
  for (const auto& [control, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr) << control->objectName().toStdString();
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << control->objectName().toStdString();
  }
}

}  // namespace
