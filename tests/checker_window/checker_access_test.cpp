// What a user reads, hears and reaches by keyboard in the checker window: after a drop every
// control is at the base font and every text whole within its control, captions clear of their
// fields; Tab moves the focus on from every field and types nothing; the fields, the picture
// buttons, the switch and the report area have names for assistive technology, and the switch's
// actions there run its handler.
#include "checker_fixture.h"

#include "text.h"
#include "text_fit.h"

#include <QAccessible>
#include <QTest>

using namespace checker;

namespace {

using namespace checker_test;

std::string Lines(const std::vector<std::string>& faults) {
  std::string text;
  for (const std::string& fault : faults) text += fault + "\n";
  return text;
}

class AccessTest : public CheckerWindowTest {
 protected:
  void SetUp() override {
    Window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
  }
};

TEST_F(AccessTest, AfterADropEveryTextFitsItsControlAtTheBaseFont) {
  // A short path, so that the path field can show it whole wherever the tests run.
  const ScratchFolder folder("/tmp");
  ASSERT_TRUE(Drop(Window(), {folder.Copy(Fixture("rsa.apk"), "rsa.apk")}));
  ASSERT_EQ(Window().FingerprintText(), FieldText("rsa.apk"));
  Window().MlSkinEdit3->setText(QString::fromStdString(CheckerMd5s("rsa.apk")[0]));
  Window().MlSkinColorButton1->click();
  ASSERT_FALSE(Window().MlSkinLabel4->text().isEmpty());
  EXPECT_EQ(Lines(text_fit::Faults(*Window().Client(), 11, QStringLiteral("Tahoma"))), "");
}

TEST_F(AccessTest, TabLeavesEveryFieldUnchangedAndMovesTheFocusOn) {
  // The path field is disabled, so it never takes the focus.
  const std::string text = "AB12\nCD34\n";
  Window().SetFingerprintText(text);
  Window().SetReferenceText("AB12CD34");
  Window().SetReportText(text);
  for (QWidget* field : {static_cast<QWidget*>(Window().MlSkinEdit2), static_cast<QWidget*>(Window().MlSkinEdit3),
                         static_cast<QWidget*>(Window().MlSkinMemoEx1)}) {
    SCOPED_TRACE(field->objectName().toStdString());
    field->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), field);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), field);
  }
  // Round and round the short form: nothing is typed anywhere.
  Window().MlSkinColorButton1->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 12; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(Window().FingerprintText(), text);
  EXPECT_EQ(Window().ReferenceText(), "AB12CD34");
  EXPECT_EQ(Window().ReportText(), text);
}

TEST_F(AccessTest, ScreenReadersHearEachControlByWhatItIsFor) {
  const std::pair<QWidget*, const char*> names[] = {
      {Window().MlSkinEdit1, "文件路径"},        {Window().MlSkinEdit2, "签名MD5"},
      {Window().MlSkinEdit3, "对比签名MD5"},     {Window().MlSkinImageButton1, "打开APK文件"},
      {Window().MlSkinImageButton2, "复制签名MD5"}, {Window().MlSkinSwitchButton1, "作为对比签名"},
      {Window().MlSkinMemoEx1, "检查结果"},
  };
  for (const auto& [control, name] : names) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(accessible, nullptr) << control->objectName().toStdString();
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(name)) << control->objectName().toStdString();
  }
}

// Assistive technology's toggle and press actions on the switch do what a click does: the new
// state, and the switch's handler with it.
TEST_F(AccessTest, TheSwitchsAccessibleActionsRunItsHandler) {
  ASSERT_TRUE(Drop(Window(), {Fixture("rsa.apk")}));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Window().MlSkinSwitchButton1);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->actionInterface(), nullptr);
  for (const QString& action : {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()}) {
    SCOPED_TRACE(action.toStdString());
    Window().MlSkinEdit3->setText("typed");
    Window().SetResultText("匹配");
    accessible->actionInterface()->doAction(action);
    QApplication::processEvents();
    ASSERT_TRUE(Window().SwitchOn());
    EXPECT_TRUE(accessible->state().checked);
    EXPECT_EQ(Window().ReferenceText(), Trim(FieldText("rsa.apk")));

    accessible->actionInterface()->doAction(action);
    QApplication::processEvents();
    ASSERT_FALSE(Window().SwitchOn());
    EXPECT_EQ(Window().ReferenceText(), "");
    EXPECT_EQ(Window().MlSkinLabel4->text(), "");
  }
}

}  // namespace
