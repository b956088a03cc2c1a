// Files dropped on the inspector window: APKs are inspected one after another in the order of
// the drop, other files get "请选择APK文件", and an error ends the drop at that file; a link or a
// text dragged onto any control is refused.
#include "window_fixture.h"

#include "control_drop.h"

#include "temp_copy.h"
#include "text.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

using namespace inspector;

namespace inspector {
// A field's row prints as the field's name.
void PrintTo(TEdit edit, std::ostream* out) { *out << "MlSkinEdit" << static_cast<int>(edit); }
}  // namespace inspector

namespace {

using window_test::NewWindow;

QMimeData* Urls(const std::vector<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(QList<QUrl>(urls.begin(), urls.end()));
  return data;
}

std::unique_ptr<QMimeData> LocalFiles(const std::vector<std::string>& paths) {
  std::vector<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
  return std::unique_ptr<QMimeData>(Urls(urls));
}

// Drops `paths` on the window as the desktop does, and lets the window handle the drop.
void Drop(TForm2& window, const std::vector<std::string>& paths) {
  const auto data = LocalFiles(paths);
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());
  window_test::ProcessEvents();
}

// Remembers, for each box, the package name that the window showed when the box came up.
class OrderUser : public RecordingUser {
 public:
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    packageAtBox.push_back(Form2->EditText(TEdit::MlSkinEdit1));
    return RecordingUser::MessageBox(text, caption, icon, buttons, owner);
  }
  std::vector<std::string> packageAtBox;
};

std::string Package(const char* fixture) { return FixtureFacts(fixture).at("package"); }

std::string CertMd5(const char* fixture) { return AsciiLower(FixtureFirstCertMd5(fixture)); }

std::string Fingerprint(TForm2& window) { return AsciiLower(Trim(window.EditText(TEdit::MlSkinEdit5))); }

void ExpectNotAnApkBox(const RecordingUser::Box& box) {
  EXPECT_EQ(box.text, "请选择APK文件");
  EXPECT_EQ(box.caption, "错误");
  EXPECT_EQ(box.icon, plat::MsgIcon::Error);
  EXPECT_EQ(box.owner, plat::MsgOwner::MainWindow);
}

TEST(DragEnter, TakesLocalFilesOnly) {
  RecordingUser user;
  TForm2& window = NewWindow();
  struct Case {
    std::vector<QUrl> urls;
    bool accepted;
  } cases[] = {
      {{QUrl::fromLocalFile("/tmp/a.apk")}, true},
      {{QUrl("https://example.com/a.apk"), QUrl::fromLocalFile("/tmp/b.txt")}, true},
      {{QUrl("https://example.com/a.apk")}, false},
  };
  for (const Case& c : cases) {
    std::unique_ptr<QMimeData> data(Urls(c.urls));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(&window, &enter);
    EXPECT_EQ(enter.isAccepted(), c.accepted) << c.urls.size();
  }
}

TEST(Drop, OneApkIsInspectedAndItsExtensionMatchesInAnyCase) {
  ScratchFolder folder;
  const std::string apk = folder.Copy(Fixture("rsa.apk"), "Upper Case.APK");
  RecordingUser user;
  TForm2& window = NewWindow();
  Drop(window, {apk});
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("rsa.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), apk);
  EXPECT_EQ(Fingerprint(window), CertMd5("rsa.apk"));
  EXPECT_FALSE(window.PictureEmpty());
  EXPECT_TRUE(window.MlSkinLabel2->isHidden());
}

TEST(Drop, OtherFilesEachGetTheMessageAndTheIconIsEmptiedAllTheSame) {
  ScratchFolder folder;
  const std::vector<std::string> others = {folder.Copy(Fixture("rsa.apk"), "rsa.apk.bak"),
                                           folder.Write("apk", "no extension"), folder.Write("notes.txt", "text"),
                                           folder.Write("dir.apk.d", "")};
  RecordingUser user;
  TForm2& window = NewWindow();
  window.AssignPicture(window_test::PngBytes());
  Drop(window, others);
  ASSERT_EQ(user.boxes.size(), others.size());
  for (const auto& box : user.boxes) ExpectNotAnApkBox(box);
  EXPECT_TRUE(window.PictureEmpty());
  EXPECT_TRUE(window.MlSkinLabel2->isHidden());
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), "");
}

TEST(Drop, SeveralFilesAreHandledInTheirOrderAndTheLastApkStays) {
  ScratchFolder folder;
  const std::string other = folder.Write("readme.txt", "text");
  OrderUser user;
  TForm2& window = NewWindow();
  Drop(window, {Fixture("rsa.apk"), other, Fixture("dsa.apk")});
  ASSERT_EQ(user.boxes.size(), 1u);
  ExpectNotAnApkBox(user.boxes[0]);
  // The message came after the first package and before the second.
  EXPECT_EQ(user.packageAtBox[0], Package("rsa.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("dsa.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), Fixture("dsa.apk"));
  EXPECT_EQ(Fingerprint(window), CertMd5("dsa.apk"));
  // The digest shown is the one of the file shown.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window.EditText(TEdit::MlSkinEdit7).empty(); }));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit7), FileMD5(Fixture("dsa.apk")));
}

TEST(Drop, APathLongerThanTheWindowsBufferIsTakenWhole) {
  ScratchFolder folder;
  std::string deep = folder.Path();
  while (deep.size() < 300) deep += "/" + std::string(40, 'd');
  std::filesystem::create_directories(deep);
  const std::string apk = deep + "/rsa.apk";
  std::filesystem::copy_file(Fixture("rsa.apk"), apk);
  ASSERT_GT(apk.size(), 259u);
  RecordingUser user;
  TForm2& window = NewWindow();
  Drop(window, {apk});
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), apk);
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("rsa.apk"));
}

TEST(Drop, AnErrorEndsTheDropAtThatFileAndTheNextDropWorks) {
  // A non-numeric minimum SDK raises the conversion error, which leaves the handler.
  RecordingUser user;
  TForm2& window = NewWindow();
  Drop(window, {Fixture("dsa.apk"), Fixture("sdk_codename.apk"), Fixture("rsa.apk")});
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "''L'' is not a valid integer value.");
  EXPECT_EQ(user.boxes[0].caption, plat::ApplicationTitle());
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  // The failing package's fields up to its minimum SDK, no fingerprint of its own, and the
  // third file not handled.
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("sdk_codename.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), Fixture("sdk_codename.apk"));
  EXPECT_EQ(Fingerprint(window), CertMd5("dsa.apk"));

  user.boxes.clear();
  Drop(window, {Fixture("rsa.apk")});
  EXPECT_TRUE(user.boxes.empty());
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("rsa.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), Fixture("rsa.apk"));
  EXPECT_EQ(Fingerprint(window), CertMd5("rsa.apk"));
}

// A close that comes while a box of the drop is open (the close button, or the session's end)
// waits until the file of that box has been handled, which still has its extraction buffer; the
// close handler runs afterwards.
class ClosingUser : public RecordingUser {
 public:
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    closedAtBox.push_back(Form2->close());
    return RecordingUser::MessageBox(text, caption, icon, buttons, owner);
  }
  std::vector<bool> closedAtBox;
};

// The close waits for the file whose box is open, and the drop starts no further file.
TEST(Drop, AClosingDuringItsBoxEndsTheDropAfterThatFile) {
  ScratchFolder folder;
  const std::string other = folder.Write("readme.txt", "text");
  ClosingUser user;
  TForm2& window = NewWindow();
  window.show();
  const std::filesystem::path copyFolder = std::filesystem::path(TemporaryApkPath()).parent_path();
  Drop(window, {Fixture("rsa.apk"), other, Fixture("dsa.apk")});
  EXPECT_EQ(user.closedAtBox, std::vector<bool>({false}));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("rsa.apk"));
  EXPECT_EQ(Fingerprint(window), CertMd5("rsa.apk"));
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(SharedMemStream, nullptr);
  EXPECT_FALSE(std::filesystem::exists(copyFolder));
}

// A drop that the window took just before its close is not handled after the close handler.
TEST(Drop, ADropTakenJustBeforeTheCloseIsNotHandledAfterIt) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  const auto data = LocalFiles({Fixture("rsa.apk")});
  QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QDropEvent drop(QPointF(100, 100), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  ASSERT_TRUE(drop.isAccepted());
  window.close();
  window_test::ProcessEvents();
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), "");
  EXPECT_EQ(SharedMemStream, nullptr);
}

// Files dropped on any of the fields, not on the window, reach the window's drop handler, and the
// field takes no address of them as text.
class FieldDrop : public testing::TestWithParam<TEdit> {};

TEST_P(FieldDrop, ReachesTheWindowAndTheFieldTakesNoAddress) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  QLineEdit* field = window.findChild<QLineEdit*>(QStringLiteral("MlSkinEdit%1").arg(static_cast<int>(GetParam())));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(DropOnControl(*field, {Fixture("rsa.apk")}));
  window_test::ProcessEvents();
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), Fixture("rsa.apk"));
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit1), Package("rsa.apk"));
  EXPECT_FALSE(field->text().contains(QStringLiteral("file:"))) << field->text().toStdString();
}

const TEdit kEdits[] = {TEdit::MlSkinEdit1, TEdit::MlSkinEdit2, TEdit::MlSkinEdit3, TEdit::MlSkinEdit4, TEdit::MlSkinEdit5,
                        TEdit::MlSkinEdit6, TEdit::MlSkinEdit7, TEdit::MlSkinEdit8, TEdit::MlSkinEdit9};

INSTANTIATE_TEST_SUITE_P(Fields, FieldDrop, testing::ValuesIn(kEdits),
                         [](const auto& info) { return testing::PrintToString(info.param); });

// A link or a text dragged onto a field is refused, and nothing is inspected.
class ForeignFieldDrop : public testing::TestWithParam<std::tuple<TEdit, ForeignDrag>> {};

TEST_P(ForeignFieldDrop, IsRefusedAndNothingIsInspected) {
  const auto& [edit, drag] = GetParam();
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  QLineEdit* field = window.findChild<QLineEdit*>(QStringLiteral("MlSkinEdit%1").arg(static_cast<int>(edit)));
  ASSERT_NE(field, nullptr);
  const DragOutcome outcome = DragOntoControl(*field, *drag.data());
  window_test::ProcessEvents();
  EXPECT_FALSE(outcome.enterAccepted);
  EXPECT_FALSE(outcome.dropAccepted);
  for (TEdit shown : kEdits) EXPECT_EQ(window.EditText(shown), "") << testing::PrintToString(shown);
  EXPECT_FALSE(window.MlSkinLabel2->isHidden());
  EXPECT_TRUE(user.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Fields, ForeignFieldDrop, testing::Combine(testing::ValuesIn(kEdits), testing::ValuesIn(kForeignDrags)),
                         [](const auto& info) {
                           return testing::PrintToString(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
                         });

// Anywhere on the window: no control, nor the window, takes a drag without files.
TEST(ForeignDrop, NoControlTakesALinkOrAText) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  QList<QWidget*> sites = window.findChildren<QWidget*>();
  sites.push_back(&window);
  for (const ForeignDrag& drag : kForeignDrags)
    for (QWidget* site : sites) {
      const DragOutcome outcome = DragOntoControl(*site, *drag.data());
      EXPECT_FALSE(outcome.enterAccepted || outcome.dropAccepted)
          << drag.name << " on " << site->metaObject()->className() << " " << site->objectName().toStdString();
    }
  window_test::ProcessEvents();
  EXPECT_EQ(window.EditText(TEdit::MlSkinEdit6), "");
  EXPECT_TRUE(user.boxes.empty());
}

}  // namespace
