// The main of the window tests: a QApplication around GoogleTest, on Qt's offscreen platform
// unless another one is asked for (the test discovery at build time runs without the tests'
// environment). Death tests re-run the test binary, so each child has its own application.
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
