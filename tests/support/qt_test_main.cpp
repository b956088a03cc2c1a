// The main of the tests that need a QApplication: GoogleTest inside one, on Qt's offscreen
// platform unless another one is asked for (the test discovery at build time runs without the
// tests' environment). Death tests re-run the test binary, so each child has its own application.
// The application is prepared as the programs prepare theirs (base font, Qt's translation).
// TEMP names a folder of this process alone, so that tests running side by side never share
// the inspector's temporary copy of a package.
#include "application_start.h"
#include "scratch_folder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A death test's child runs in its parent's folder, which the parent removes.
  const bool deathTestChild = !GTEST_FLAG_GET(internal_run_death_test).empty();
  std::optional<ScratchFolder> temp;
  if (!deathTestChild) {
    temp.emplace();
    setenv("TEMP", temp->Path().c_str(), 1);
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  plat::PrepareApplication();
  return RUN_ALL_TESTS();
}
