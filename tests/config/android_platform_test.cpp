// GetAndroidPlatform on the embedded configuration document: the texts of the minimum SDK level
// and the platform text of every stored level.
#include "android_platform.h"

#include <gtest/gtest.h>

#include <optional>

#include "app_error.h"

using namespace inspector;

namespace {

// `result` unset means the case expects EAppError; a set value, the empty text included, is the
// exact text expected.
struct PlatformCase {
  std::string sdkText;
  std::optional<std::string> result;  // empty: the conversion error
};

// The text is printed in quotes so that the empty and blank-padded inputs stay visible in test
// names.
void PrintTo(const PlatformCase& c, std::ostream* os) { *os << '"' << c.sdkText << '"'; }

// Levels with no row (28, 0, -3) and the empty text give "" rather than an error. A leading blank,
// a leading zero and a plus sign are accepted. "$13" gives the level-19 row, the same as
// hexadecimal 0x13 = 19. A trailing blank, a letter and 2147483648 (one past the largest 32-bit
// int) all throw.
const PlatformCase kCases[] = {
    {"19", "Android 4.4  (KITKAT)"},
    {"1", "Android 1.0  (BASE)"},
    {"6", "Android  2.0.1  (ECLAIR_0_1)"},
    {"9", "Android 2.3\\2.3.1\\2.3.2  (GINGERBREAD)"},
    {"25", "Android 7.1  (Nougat)"},
    {"27", "Android 9.0  (Pie)"},
    {"28", ""},
    {"0", ""},
    {"-3", ""},
    {"", ""},
    {" 21", "Android 5.0\\5.0.1  (LOLLIPOP)"},
    {"021", "Android 5.0\\5.0.1  (LOLLIPOP)"},
    {"+21", "Android 5.0\\5.0.1  (LOLLIPOP)"},
    {"$13", "Android 4.4  (KITKAT)"},
    {"21 ", std::nullopt},
    {"L", std::nullopt},
    {"2147483648", std::nullopt},
};

class GetAndroidPlatformCases : public testing::TestWithParam<PlatformCase> {};

TEST_P(GetAndroidPlatformCases, ResultOrConversionError) {
  const PlatformCase& c = GetParam();
  if (c.result) {
    EXPECT_EQ(GetAndroidPlatform(c.sdkText), *c.result);
  } else {
    EXPECT_THROW(GetAndroidPlatform(c.sdkText), EAppError);
  }
}

INSTANTIATE_TEST_SUITE_P(SdkTexts, GetAndroidPlatformCases, testing::ValuesIn(kCases));

// The message repeats the input between doubled single quotes.
TEST(GetAndroidPlatform, ConversionErrorMessage) {
  try {
    GetAndroidPlatform("L");
    FAIL() << "no error";
  } catch (const EAppError& error) {
    EXPECT_STREQ(error.what(), "''L'' is not a valid integer value");
  }
}

// The stored table, level by level: each level 1 to 27 gives its own row.
TEST(GetAndroidPlatform, EveryStoredLevel) {
  // Row i holds the text for level i + 1, so the loop below reads it as expected[level - 1]. The
  // two blanks before 2.0.1 are part of the stored text.
  const char* const expected[] = {
      "Android 1.0  (BASE)",
      "Android 1.1  (BASE_1_1)",
      "Android 1.5  (CUPCAKE)",
      "Android 1.6  (DONUT)",
      "Android 2.0  (ECLAIR)",
      "Android  2.0.1  (ECLAIR_0_1)",
      "Android 2.1.x  (ECLAIR_MR1)",
      "Android 2.2.x  (FROYO)",
      "Android 2.3\\2.3.1\\2.3.2  (GINGERBREAD)",
      "Android 2.3.3\\2.3.4  (GINGERBREAD_MR1)",
      "Android 3.0.x  (HONEYCOMB)",
      "Android 3.1.x  (HONEYCOMB_MR1)",
      "Android 3.2  (HONEYCOMB_MR2)",
      "Android 4.0\\4.0.1\\4.0.2  (ICE_CREAM_SANDWICH)",
      "Android 4.0.3\\4.0.4  (ICE_CREAM_SANDWICH_MR1)",
      "Android 4.1\\4.1.1  (JELLY_BEAN)",
      "Android 4.2\\4.2.2  (JELLY_BEAN_MR1)",
      "Android 4.3  (JELLY_BEAN_MR2)",
      "Android 4.4  (KITKAT)",
      "Android 4.4W  (KITKAT_WATCH)",
      "Android 5.0\\5.0.1  (LOLLIPOP)",
      "Android 5.1  (LOLLIPOP_MR1)",
      "Android 6.0  (Marshmallow)",
      "Android 7.0  (Nougat)",
      "Android 7.1  (Nougat)",
      "Android 8.0  (Oreo)",
      "Android 9.0  (Pie)",
  };
  // Levels 1 to 27 are passed as plain decimal texts, as std::to_string writes them.
  for (int level = 1; level <= 27; ++level)
    EXPECT_EQ(GetAndroidPlatform(std::to_string(level)), expected[level - 1]) << "level " << level;
}

}  // namespace
