// The application title rule and the default error box's text.
#include "application.h"
#include "recording_user.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(ApplicationTitle, ExecutableNameUpToTheFirstDotFirstCharacterKept) {
  // The name is cut at its first dot and lowercased except for its first character, so
  // "PRAVINA.3.exe" gives "Pravina"; ".x" gives an empty title.
  struct Case { const char* name; const char* title; } cases[] = {
      {"pravina", "pravina"}, {"Pravina.exe", "Pravina"}, {"PRAVINA.3.exe", "Pravina"}, {"pRaVina", "pravina"}, {".x", ""}};
  for (const auto& c : cases) EXPECT_EQ(plat::DefaultApplicationTitle(c.name), c.title) << c.name;
}

TEST(DefaultErrorBox, AFullStopIsAddedAfterCharactersThatSortAfterIt) {
  // A full stop is added after letters and CJK characters but not after "." or "-", which do not
  // sort after "."; an empty message stays empty.
  struct Case { const char* message; const char* shown; } cases[] = {
      {"Invalid image", "Invalid image."},
      {"done.", "done."},
      {"ends with -", "ends with -"},
      {"获取失败", "获取失败."},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::DefaultErrorText(c.message), c.shown) << c.message;
}

TEST(DefaultErrorBox, ShowsTheTextUnderTheApplicationTitle) {
  RecordingUser user;
  // The caption comes from SetApplicationTitle, and the box has only an OK button.
  plat::SetApplicationTitle("Sorquel V1.0");
  plat::ShowDefaultErrorBox(std::runtime_error("''L'' is not a valid integer value"));
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "''L'' is not a valid integer value.");
  EXPECT_EQ(user.boxes[0].caption, "Sorquel V1.0");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Error);
  EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::Ok);
}

}  // namespace
