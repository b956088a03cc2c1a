// The inspector window's remaining handlers as a user reaches them: the association buttons and
// command-line words, the two links, the icon menu, stay-on-top, and the statistics page that
// start-up loads in the background.
#include "window_fixture.h"

#include "local_http_server.h"
#include "inspector_window_testing.h"
#include "read_file.h"

#include <QAccessible>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QWindow>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <sys/stat.h>

using namespace inspector;

namespace {

using ::testing::HasSubstr;
using window_test::EchoingUser;
using window_test::NewWindow;

// Sets an environment variable while it lives.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) previous_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~EnvironmentOverride() {
    if (previous_.empty())
      unsetenv(name_);
    else
      setenv(name_, previous_.c_str(), 1);
  }

 private:
  const char* name_;
  std::string previous_;
};

// Runs the event loop until `done` holds or three seconds have passed.
template <class Condition>
bool ProcessEventsUntil(Condition done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 3000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

class AssociationWords : public ::testing::TestWithParam<const char*> {};

TEST_P(AssociationWords, RegisterAndUnregisterThenEndWithoutAWindow) {
  // A death test's child runs this body anew: the folder must be the same in both, so it comes
  // from the TEMP folder of the test process, which the child inherits.
  const std::string data = std::string(std::getenv("TEMP")) + "/words-" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(data);
  EnvironmentOverride xdg("XDG_DATA_HOME", data);
  const std::string store = data + "/pravina/classes-root.reg";
  EchoingUser user;
  EXPECT_EXIT(NewWindow({GetParam()}), ::testing::ExitedWithCode(0), ::testing::Not(HasSubstr("BOX")));
  EXPECT_THAT(ReadFile(store), HasSubstr("[HKEY_CLASSES_ROOT\\ApkFile\\shell\\qzgetinfo]"));
  EXPECT_EXIT(NewWindow({"UnRegisterFileType"}), ::testing::ExitedWithCode(0), ::testing::Not(HasSubstr("BOX")));
  EXPECT_THAT(ReadFile(store), ::testing::Not(HasSubstr("qzgetinfo")));
}

INSTANTIATE_TEST_SUITE_P(AnyCase, AssociationWords, ::testing::Values("registerfiletype", "REGISTERFILETYPE"));

TEST(AssociationButtons, WriteAndRemoveTheVerbs) {
  ScratchFolder data;
  EnvironmentOverride xdg("XDG_DATA_HOME", data.Path());
  RecordingUser user;
  TForm2& window = NewWindow();
  window.MlSkinButton1->click();
  const std::string store = data.Path() + "/pravina/classes-root.reg";
  EXPECT_THAT(ReadFile(store), HasSubstr("@=\"\\\"" + plat::ProgramPath() + "\\\" copypname \\\"%1\\\"\""));
  window.MlSkinButton2->click();
  EXPECT_THAT(ReadFile(store), ::testing::Not(HasSubstr("qzgetinfo")));
  EXPECT_TRUE(user.boxes.empty());
}

TEST(Links, OpenTheHomePageAndTheMicroblogPage) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.MlURLButton1->click();
  window.MlURLButton2->click();
  EXPECT_EQ(user.opened, (std::vector<std::string>{"http://www.pravina.example/?3301", "https://microblog.example/pravina"}));
}

TEST(IconMenu, SavesTheIconOnTheDesktopUnderPackageNameAndLabel) {
  ScratchFolder home;
  std::filesystem::create_directory(home.Path() + "/Desktop");
  EnvironmentOverride homeVariable("HOME", home.Path());
  EnvironmentOverride config("XDG_CONFIG_HOME", home.Path() + "/config");
  RecordingUser user;
  TForm2& window = NewWindow();
  const std::string png = window_test::PngBytes();
  window.AssignPicture(png);
  window.SetEditText(TEdit::MlSkinEdit1, "example.fixture.sample");
  window.SetEditText(TEdit::MlSkinEdit2, "a/b");
  window.N1->trigger();
  window.N2->trigger();
  EXPECT_EQ(ReadFile(home.Path() + "/Desktop/example.fixture.sample.png"), png);
  EXPECT_EQ(ReadFile(home.Path() + "/Desktop/a_b.png"), png);
}

// A fresh account often has no desktop folder yet; the save makes it, as the user-folder tools
// would, where the user's folder settings name it.
TEST(IconMenu, AMissingDesktopFolderIsMadeAndTheIconSaved) {
  const struct {
    const char* name;
    const char* userDirs;  // the user's folder settings, if any
    const char* desktop;   // below the home folder
  } kCases[] = {
      {"the default desktop", nullptr, "/Desktop"},
      {"a desktop the settings name", "XDG_DESKTOP_DIR=\"$HOME/用户/桌面\"\n", "/用户/桌面"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ScratchFolder home;
    EnvironmentOverride homeVariable("HOME", home.Path());
    EnvironmentOverride config("XDG_CONFIG_HOME", home.Path() + "/config");
    if (c.userDirs) {
      std::filesystem::create_directory(home.Path() + "/config");
      home.Write("config/user-dirs.dirs", c.userDirs);
    }
    const mode_t mask = umask(022);
    RecordingUser user;
    TForm2& window = NewWindow();
    const std::string png = window_test::PngBytes();
    window.AssignPicture(png);
    window.SetEditText(TEdit::MlSkinEdit1, "example.fixture.sample");
    window.N1->trigger();
    umask(mask);
    const std::string desktop = home.Path() + c.desktop;
    EXPECT_EQ(ReadFile(desktop + "/example.fixture.sample.png"), png);
    EXPECT_EQ(std::filesystem::status(desktop).permissions(), std::filesystem::perms(0755));
    EXPECT_TRUE(user.boxes.empty());
  }
}

// A click on the box, and the toggle and press actions that assistive technology offers for it,
// each set or clear the state of the window's own native window, which stays where it is.
TEST(StayOnTop, EachWayOfCheckingTheBoxKeepsTheSameWindowAboveOthersWithoutMovingIt) {
  RecordingUser user;
  TForm2& window = NewWindow();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QWindow* const handle = window.windowHandle();
  ASSERT_NE(handle, nullptr);
  const WId native = window.winId();
  const QRect place = window.geometry();
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window.MlSkinCheckBox1);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->actionInterface(), nullptr);
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"click", [&] { window.MlSkinCheckBox1->click(); }},
      {"toggle", [&] { accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction()); }},
      {"press", [&] { accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }},
  };
  EXPECT_FALSE(window.MlSkinCheckBox1->isChecked());
  for (const auto& [way, check] : ways) {
    SCOPED_TRACE(way);
    for (const bool onTop : {true, false}) {
      check();
      ASSERT_EQ(window.MlSkinCheckBox1->isChecked(), onTop);
      EXPECT_EQ(window.windowHandle(), handle);
      EXPECT_EQ(window.winId(), native);
      EXPECT_EQ(handle->flags().testFlag(Qt::WindowStaysOnTopHint), onTop);
      EXPECT_EQ(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
      EXPECT_EQ(window.geometry(), place);
      EXPECT_TRUE(window.isVisible());
    }
  }
  EXPECT_TRUE(user.boxes.empty());
  window.hide();
}

// The statistics page's address holds the maker's domain after its start, as every address on
// the maker's host does.
class StatisticsPage : public ::testing::Test {
 protected:
  void TearDown() override { OverrideStatisticsPage("http://www.pravina.example/tongji.html?3300"); }
  LocalHttpServer server;
  const std::string path = "/pravina.example/tongji.html?3300";
};

TEST_F(StatisticsPage, ANewerVersionOnThePageIsOfferedAndOkOpensTheDownloadPage) {
  server.responses[path] = LocalHttpServer::Page("<html><body>ver:3301</body></html>");
  OverrideStatisticsPage(server.Url(path));
  RecordingUser user;
  NewWindow();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !user.boxes.empty(); }));
  EXPECT_EQ(user.boxes[0].text, "发现新版本，请访问官方获取最新版！");
  EXPECT_EQ(user.opened, std::vector<std::string>{"https://www.pravina.example/?3302"});
}

TEST_F(StatisticsPage, ATagWithoutANumberReachesTheDefaultErrorBox) {
  server.responses[path] = LocalHttpServer::Page("ver:abcd");
  OverrideStatisticsPage(server.Url(path));
  RecordingUser user;
  NewWindow();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !user.boxes.empty(); }));
  EXPECT_EQ(user.boxes[0].text, "''abcd'' is not a valid integer value.");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
}

TEST_F(StatisticsPage, StartUpDoesNotWaitAndAServerThatDoesNotAnswerShowsNothing) {
  OverrideStatisticsPage(server.Url("/pravina.example/silent"));
  RecordingUser user;
  TForm2& window = NewWindow({Fixture("rsa.apk")});
  EXPECT_FALSE(window.EditText(TEdit::MlSkinEdit1).empty());  // the inspection ran meanwhile
  EXPECT_FALSE(ProcessEventsUntil([&] { return !user.boxes.empty(); }));
}

}  // namespace
