// QtUserServices: message boxes as the user sees and answers them, the dialog filters, a typed
// name in the open dialog, the clipboard and the addresses handed to the default handler; and
// the handler boundary.
#include "app_error.h"
#include "application.h"
#include "handler_boundary.h"
#include "qt_user_services.h"
#include "recording_user.h"
#include "scratch_folder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using plat::MsgButtons;
using plat::MsgIcon;
using plat::MsgResult;

// How the timer answers the box: a click on OK, a click on Cancel, or the Escape key, which the
// rows below check against both button sets.
enum class Answer { ClickOk, ClickCancel, Escape };

// One row: the icon and buttons asked of MessageBox, how the box is answered, the Qt icon and
// button count the box must show, and the result MessageBox must give back.
struct BoxCase {
  const char* name;
  MsgIcon icon;
  MsgButtons buttons;
  Answer answer;
  QMessageBox::Icon shownIcon;
  int buttonCount;
  MsgResult expected;
};

// A failing row is named by its name rather than by its bytes.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class MessageBoxTest : public ::testing::TestWithParam<BoxCase> {};

// MessageBox waits in the box until it is answered, so the zero-delay timer fires inside that
// wait, finds the box as the active modal widget, records what it shows and answers it; only then
// does MessageBox return and the checks below run. A failed ASSERT in the lambda leaves only the
// lambda, and the box is then never answered.
TEST_P(MessageBoxTest, ShowsTextCaptionIconButtonsAndGivesTheAnswer) {
  const BoxCase& c = GetParam();
  plat::QtUserServices services([] { return nullptr; });
  QString shownText, shownTitle;
  QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
  int buttonCount = 0;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    shownTitle = box->windowTitle();
    shownIcon = box->icon();
    buttonCount = static_cast<int>(box->buttons().size());
    // The box must block the whole application even with no owner window.
    modal = box->windowModality() == Qt::ApplicationModal;
    switch (c.answer) {
      case Answer::ClickOk: box->button(QMessageBox::Ok)->click(); break;
      case Answer::ClickCancel: box->button(QMessageBox::Cancel)->click(); break;
      case Answer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    }
  });
  // The Chinese text and caption must reach Qt unchanged from their UTF-8 bytes, as the
  // comparisons with QStringLiteral show.
  const MsgResult result = services.MessageBox("请选择APK文件", "错误", c.icon, c.buttons, plat::MsgOwner::None);
  EXPECT_EQ(shownText, QStringLiteral("请选择APK文件"));
  EXPECT_EQ(shownTitle, QStringLiteral("错误"));
  EXPECT_EQ(shownIcon, c.shownIcon);
  EXPECT_EQ(buttonCount, c.buttonCount);
  EXPECT_TRUE(modal);
  EXPECT_EQ(result, c.expected);
}

// Escape gives Ok on a box with OK alone, and Cancel on an OK/Cancel box.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxTest,
    ::testing::Values(
        BoxCase{"ErrorOk", MsgIcon::Error, MsgButtons::Ok, Answer::ClickOk, QMessageBox::Critical, 1, MsgResult::Ok},
        BoxCase{"WarningEscape", MsgIcon::Warning, MsgButtons::Ok, Answer::Escape, QMessageBox::Warning, 1,
                MsgResult::Ok},
        BoxCase{"QuestionOk", MsgIcon::Information, MsgButtons::OkCancel, Answer::ClickOk, QMessageBox::Information, 2,
                MsgResult::Ok},
        BoxCase{"QuestionCancel", MsgIcon::Information, MsgButtons::OkCancel, Answer::ClickCancel,
                QMessageBox::Information, 2, MsgResult::Cancel},
        BoxCase{"QuestionEscape", MsgIcon::Information, MsgButtons::OkCancel, Answer::Escape, QMessageBox::Information,
                2, MsgResult::Cancel}),
    [](const auto& info) { return std::string(info.param.name); });

// The services' lambda hands back the main window, so a MainWindow box must have it as parent and
// a None box none.
TEST(MessageBoxOwner, MainWindowBoxesSitOnTheMainWindowAndOthersOnNone) {
  QWidget mainWindow;
  plat::QtUserServices services([&] { return &mainWindow; });
  std::vector<QWidget*> parents;
  // A fresh timer is armed before each call, so each box is answered by its own; the parents are
  // recorded in the loop's order.
  for (auto owner : {plat::MsgOwner::MainWindow, plat::MsgOwner::None}) {
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      parents.push_back(box->parentWidget());
      QTest::keyClick(box, Qt::Key_Escape);
    });
    services.MessageBox("t", "c", MsgIcon::Information, MsgButtons::Ok, owner);
  }
  EXPECT_EQ(parents, (std::vector<QWidget*>{&mainWindow, nullptr}));
}

// Each description|pattern pair becomes one Qt filter: a description with its own parenthesized
// patterns stays as it is, otherwise the patterns follow in parentheses with ";" turned to spaces
// and "*.*" to "*"; an empty filter gives no filters.
TEST(QtNameFilters, TurnsTheClassLibraryFilterIntoQtFilters) {
  struct Case {
    std::string filter;
    QStringList expected;
  } cases[] = {
      {"文本文件(*.txt)|*.txt|全部文件|*.*", {"文本文件(*.txt)", "全部文件 (*)"}},
      {"安卓安装文件(*.apk)|*.apk|全部文件|*.*", {"安卓安装文件(*.apk)", "全部文件 (*)"}},
      {"Pictures|*.png;*.jpg", {"Pictures (*.png *.jpg)"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::QtNameFilters(c.filter), c.expected) << c.filter;
}

// A path becomes a file URL with its UTF-8 percent-encoded (a space as %20); http and https
// addresses, query included, pass untouched.
TEST(DefaultHandlerUrl, PathsBecomeFileUrlsAndAddressesStayAsTheyAre) {
  struct Case {
    std::string given;
    QString expected;
  } cases[] = {
      {"/tmp/my apps/游戏.apk", "file:///tmp/my%20apps/%E6%B8%B8%E6%88%8F.apk"},
      {"http://www.pravina.example/?3301", "http://www.pravina.example/?3301"},
      {"https://microblog.example/pravina", "https://microblog.example/pravina"},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::DefaultHandlerUrl(c.given).toEncoded(), c.expected.toLatin1()) << c.given;
}

// The open dialog has no file-must-exist test: a typed name of no file closes it and is given
// back, for the caller to deal with.
TEST(QtOpenDialog, GivesBackATypedNameOfNoFile) {
  ScratchFolder folder;
  plat::QtUserServices services([] { return nullptr; });
  bool refused = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(folder.Path()));
    // The field is found by the object name Qt gives the name edit of its own dialog; a native
    // dialog would have none.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setText(QStringLiteral("none.apk"));
    // A refusal comes as a box of the dialog's own: answered here, and the dialog cancelled.
    QTimer::singleShot(0, dialog, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        refused = true;
        box->reject();
      }
    });
    QTest::keyClick(name, Qt::Key_Return);
    // If the name was refused and the dialog still waits, rejecting it lets OpenFileDialog return.
    if (dialog->isVisible()) dialog->reject();
  });
  const auto chosen = services.OpenFileDialog({"", "安卓安装文件(*.apk)|*.apk|全部文件|*.*", "", false});
  EXPECT_FALSE(refused);
  // The typed name comes back joined to the dialog's folder, as the only entry.
  EXPECT_EQ(chosen, std::optional(std::vector<std::string>{folder.Path() + "/none.apk"}));
}

TEST(QtClipboard, HoldsTheTextSet) {
  plat::QtUserServices services([] { return nullptr; });
  // An empty text leaves the clipboard with no text, as the second check shows.
  services.SetClipboardText("com.example.游戏");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("com.example.游戏"));
  services.SetClipboardText("");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

// The error's message gets a full stop added and is shown once, with the application's title, an
// error icon and only OK; the line after the throw never runs.
TEST(RunHandler, AnErrorLeavingTheHandlerIsShownAndTheRestSkipped) {
  RecordingUser user;
  bool restRan = false;
  plat::RunHandler([&] {
    throw EAppError("''ab'' is not a valid integer value");
    restRan = true;
  });
  EXPECT_FALSE(restRan);
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "''ab'' is not a valid integer value.");
  EXPECT_EQ(user.boxes[0].caption, plat::ApplicationTitle());
  EXPECT_EQ(user.boxes[0].icon, MsgIcon::Error);
  EXPECT_EQ(user.boxes[0].buttons, MsgButtons::Ok);
}

// A handler that ends normally leaves the recorded boxes empty.
TEST(RunHandler, AHandlerThatEndsNormallyShowsNothing) {
  RecordingUser user;
  bool ran = false;
  plat::RunHandler([&] { ran = true; });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
