// Files dropped on the checker window: the one-file and several-files paths through the real
// fingerprint routine, the switch rule at their end, a missing openssl.exe, an error that ends
// a drop, and one computation at a time.
#include "checker_fixture.h"

#include "text.h"

#include <QTest>

#include <functional>

using namespace checker;

namespace {

using namespace checker_test;

// A dropped or shown file by its name: a fixture package, "RSA.APK" (a copy of rsa.apk with
// its extension in capitals), or one of two files that are no APKs.
struct Files {
  const ScratchFolder& scratch;
  std::string Path(const std::string& name) const {
    if (name == "RSA.APK") return scratch.Copy(Fixture("rsa.apk"), name);
    if (name == "note.txt" || name == "readme.md") return scratch.Write(name, "not a package\n");
    return Fixture(name);
  }
  static std::string FactsOf(const std::string& name) { return name == "RSA.APK" ? "rsa.apk" : name; }
};

struct DropCase {
  const char* name;
  std::vector<std::string> shownBefore;  // dropped one at a time before the case's drop
  bool switchOn;
  std::vector<std::string> dropped;
  std::string pathShown;                 // the package the two fields show afterwards ("" none)
  // The packages the drop lists in the report, in order: after the earlier entries for one
  // dropped file, alone for several.
  std::vector<std::string> reported;
  int height;
  bool referenceTyped;                   // the typed reference and the result label stay as they were
};

const DropCase kDropCases[] = {
    {"one APK with its extension in capitals is taken", {}, false, {"RSA.APK"}, "RSA.APK", {"RSA.APK"}, 273, false},
    {"one file that is no APK changes nothing", {"rsa.apk"}, false, {"note.txt"}, "rsa.apk", {}, 273, true},
    {"two files that are no APKs: long form, empty report, switch rule", {"rsa.apk"}, false,
     {"note.txt", "readme.md"}, "rsa.apk", {}, 548, false},
    {"three APKs on an empty window: the fields show the first", {}, false,
     {"rsa.apk", "dsa.apk", "two_rsa.apk"}, "rsa.apk", {"rsa.apk", "dsa.apk", "two_rsa.apk"}, 548, false},
    {"three APKs on a window that shows a package: only the report changes", {"sample.apk"}, false,
     {"rsa.apk", "note.txt", "dsa.apk", "three_sigs.apk"}, "sample.apk", {"rsa.apk", "dsa.apk", "three_sigs.apk"}, 548,
     false},
    {"a several-files drop whose first APK has no fingerprint", {}, false, {"unsigned.apk", "rsa.apk", "dsa.apk"},
     "unsigned.apk", {"unsigned.apk", "rsa.apk", "dsa.apk"}, 548, false},
    {"one APK on the short form: report filled while hidden, window stays short", {"rsa.apk"}, false, {"dsa.apk"},
     "dsa.apk", {"dsa.apk"}, 273, false},
    {"one APK with two signature files gives the long form", {}, false, {"two_rsa.apk"}, "two_rsa.apk",
     {"two_rsa.apk"}, 548, false},
    {"switch on: the reference takes the new fingerprint, trimmed", {"rsa.apk"}, true, {"dsa.apk"}, "dsa.apk",
     {"dsa.apk"}, 273, false},
    {"switch on, several files: the reference takes the field's fingerprint", {}, true,
     {"three_sigs.apk", "rsa.apk"}, "three_sigs.apk", {"three_sigs.apk", "rsa.apk"}, 548, false},
};

class DropTest : public CheckerWindowTest {};

TEST_F(DropTest, OneOrSeveralFiles) {
  for (const DropCase& c : kDropCases) {
    SCOPED_TRACE(c.name);
    window = std::make_unique<TForm2>();
    window->show();
    user.boxes.clear();
    const Files files{scratch};
    std::string report;
    for (const std::string& name : c.shownBefore) {
      ASSERT_TRUE(Drop(Window(), {files.Path(name)}));
      report += ReportEntry(files.Path(name), FieldText(Files::FactsOf(name)));
    }
    // A typed reference and a result, which the switch rule empties.
    Window().MlSkinEdit3->setText("typed");
    Window().MlSkinColorButton1->click();
    ASSERT_EQ(Window().MlSkinLabel4->text(), "不匹配");
    if (c.switchOn) Window().MlSkinSwitchButton1->setChecked(true);

    std::vector<std::string> paths;
    for (const std::string& name : c.dropped) paths.push_back(files.Path(name));
    EXPECT_TRUE(Drop(Window(), paths));

    const std::string shownFacts = c.pathShown.empty() ? "" : Files::FactsOf(c.pathShown);
    EXPECT_EQ(Window().PathText(), c.pathShown.empty() ? "" : files.Path(c.pathShown));
    EXPECT_EQ(Window().FingerprintText(), shownFacts.empty() ? "" : FieldText(shownFacts));
    if (c.dropped.size() > 1) report.clear();
    for (const std::string& name : c.reported) report += ReportEntry(files.Path(name), FieldText(Files::FactsOf(name)));
    EXPECT_EQ(Window().ReportText(), report);
    EXPECT_EQ(Window().WindowHeight(), c.height);
    EXPECT_EQ(Window().width(), 485);
    if (c.referenceTyped) {
      EXPECT_EQ(Window().ReferenceText(), "typed");
      EXPECT_EQ(Window().MlSkinLabel4->text(), "不匹配");
    } else if (c.switchOn) {
      EXPECT_EQ(Window().ReferenceText(), Trim(Window().FingerprintText()));
      // The result label keeps its text until the next compare.
      EXPECT_EQ(Window().MlSkinLabel4->text(), "不匹配");
      Window().MlSkinColorButton1->click();
      EXPECT_EQ(Window().MlSkinLabel4->text(), "匹配");
      EXPECT_EQ(Window().ResultColour(), TLabelColour::Green);
    } else {
      EXPECT_EQ(Window().ReferenceText(), "");
      EXPECT_EQ(Window().MlSkinLabel4->text(), "");
      // Emptying the label leaves its colour.
      EXPECT_EQ(Window().ResultColour(), TLabelColour::Red);
    }
    EXPECT_TRUE(user.boxes.empty()) << user.boxes.front().text;
  }
}

TEST_F(DropTest, LinksAndOtherAddressesAreNoDrop) {
  const auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl("https://example.com/a.apk")});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&Window(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(DropTest, WithoutOpensslEachPackageGetsItsBoxAndAnEmptyLine) {
  const PrivateProgramFolder withoutOpenssl({"7z.dll"});
  const std::vector<std::string> paths{Fixture("rsa.apk"), Fixture("dsa.apk"), Fixture("sample.apk")};
  ASSERT_TRUE(Drop(Window(), paths));

  ASSERT_EQ(user.boxes.size(), 3u);
  for (const RecordingUser::Box& box : user.boxes) {
    EXPECT_EQ(box.text, "openssl.exe文件丢失，请重新安装本程序");
    EXPECT_EQ(box.caption, "错误");
    EXPECT_EQ(box.icon, plat::MsgIcon::Error);
    EXPECT_EQ(box.owner, plat::MsgOwner::None);
  }
  EXPECT_EQ(Window().PathText(), paths[0]);
  EXPECT_EQ(Window().FingerprintText(), "");
  std::string report;
  for (const std::string& path : paths) report += ReportEntry(path, "");
  EXPECT_EQ(Window().ReportText(), report);
}

TEST_F(DropTest, AnErrorEndsTheDropAtItsPackageAndReachesTheDefaultErrorBox) {
  Window().MlSkinSwitchButton1->setChecked(true);
  Window().MlSkinEdit3->setText("typed");
  const std::vector<std::string> paths{Fixture("rsa.apk"), Fixture("not_zip.apk"), Fixture("dsa.apk")};
  ASSERT_TRUE(Drop(Window(), paths));

  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].caption, "Sorquel V1.0");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_FALSE(user.boxes[0].text.empty());
  // What the first package put in stays; the rest of the drop and the switch rule are skipped.
  EXPECT_EQ(Window().PathText(), paths[0]);
  EXPECT_EQ(Window().FingerprintText(), FieldText("rsa.apk"));
  EXPECT_EQ(Window().ReportText(), ReportEntry(paths[0], FieldText("rsa.apk")));
  EXPECT_EQ(Window().ReferenceText(), "typed");

  // The window takes the next drop.
  ASSERT_TRUE(Drop(Window(), {Fixture("dsa.apk")}));
  EXPECT_EQ(Window().PathText(), Fixture("dsa.apk"));
}

// While the fingerprint routine's box is open, the user drops another file, clicks and tries
// to close the window.
class MeddlingUser : public RecordingUser {
 public:
  plat::MsgResult MessageBox(const std::string& text, const std::string& caption, plat::MsgIcon icon,
                             plat::MsgButtons buttons, plat::MsgOwner owner) override {
    if (meddle) meddle();
    return RecordingUser::MessageBox(text, caption, icon, buttons, owner);
  }
  std::function<void()> meddle;
};

TEST(OneComputationAtATime, DropsAndClicksWaitForTheRunningHandler) {
  MeddlingUser user;
  plat::SetApplicationTitle("Sorquel V1.0");
  TForm2 window;
  window.show();
  const PrivateProgramFolder withoutOpenssl({"7z.dll"});

  std::vector<bool> dropsTaken;
  user.meddle = [&] {
    EXPECT_TRUE(window.Busy());
    dropsTaken.push_back(Drop(window, {Fixture("sample.apk")}));
    window.MlSkinColorButton3->click();  // "隐藏" would give the short form
    QTest::mousePress(window.childAt(6, 7), Qt::LeftButton);  // the caption picture toggles the height
  };
  const std::vector<std::string> paths{Fixture("rsa.apk"), Fixture("dsa.apk")};
  ASSERT_TRUE(Drop(window, paths));

  EXPECT_EQ(dropsTaken, std::vector<bool>({false, false}));
  EXPECT_EQ(user.boxes.size(), 2u);
  EXPECT_EQ(window.WindowHeight(), 548);
  EXPECT_EQ(window.ReportText(), ReportEntry(paths[0], "") + ReportEntry(paths[1], ""));
  EXPECT_FALSE(window.Busy());
  EXPECT_TRUE(window.isVisible());
  // Afterwards the window takes input again.
  user.meddle = nullptr;
  window.MlSkinColorButton3->click();
  EXPECT_EQ(window.WindowHeight(), 273);
}

// A close during the handler (the close button, or the session's end) is carried out once the
// handler has ended; the drop ends with the file it was handling and starts no further one.
TEST(OneComputationAtATime, ClosingWaitsForTheRunningFileAndEndsTheDrop) {
  MeddlingUser user;
  plat::SetApplicationTitle("Sorquel V1.0");
  TForm2 window;
  window.show();
  const PrivateProgramFolder withoutOpenssl({"7z.dll"});
  std::vector<bool> closedAtBox;
  user.meddle = [&] { closedAtBox.push_back(window.close()); };
  const std::vector<std::string> paths{Fixture("rsa.apk"), Fixture("dsa.apk")};
  ASSERT_TRUE(Drop(window, paths));
  EXPECT_EQ(closedAtBox, std::vector<bool>({false}));
  EXPECT_EQ(window.ReportText(), ReportEntry(paths[0], ""));
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
