// The conversions into UTF-8: single characters, UTF-16 units, the sinks' decoding of bytes.
#include "utf.h"

#include <gtest/gtest.h>

#include <vector>

// Each byte of a malformed sequence becomes its own U+FFFD (EF BF BD): both the cut-short and the
// overlong two-byte inputs give two replacement characters, and text already in the string is
// kept.
TEST(Utf, AppendUtf8KeepsValidTextAndReplacesMalformedBytes) {
  std::string text = "x";
  AppendUtf8(text, "名称 ok");
  EXPECT_EQ(text, "x名称 ok");
  text.clear();
  AppendUtf8(text, "\xe5\x90");  // a character cut short
  EXPECT_EQ(text, "\xEF\xBF\xBD\xEF\xBF\xBD");
  text.clear();
  AppendUtf8(text, "\xc0\xaf");  // overlong form
  EXPECT_EQ(text, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf, AppendCodePointWritesUtf8AndReplacesNonScalars) {
  // The cases sit on the UTF-8 length boundaries (0x7F/0x80, 0x7FF/0x800, 0xFFFF/0x10000,
  // 0x10FFFF); surrogates and values above 0x10FFFF are not scalar values and give U+FFFD.
  struct Case { char32_t c; const char* utf8; } cases[] = {
      {U'a', "a"},           {0x7F, "\x7F"},           {0x80, "\xC2\x80"},      {0xFC, "\xC3\xBC"},
      {0x7FF, "\xDF\xBF"},   {0x800, "\xE0\xA0\x80"}, {0x4E2D, "中"},          {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"}, {0x1F600, "😀"}, {0x10FFFF, "\xF4\x8F\xBF\xBF"},
      {0xD800, "\xEF\xBF\xBD"}, {0xDFFF, "\xEF\xBF\xBD"}, {0x110000, "\xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    std::string text = "x";
    AppendCodePoint(text, c.c);
    EXPECT_EQ(text, std::string("x") + c.utf8) << static_cast<uint32_t>(c.c);
  }
}

TEST(Utf, Utf16UnitsJoinSurrogatePairsAndReplaceLoneOnes) {
  const struct {
    const char* name;
    std::vector<char32_t> units;
    const char* utf8;
  } kCases[] = {
      {"plain", {U'a', 0x4E2D}, "a中"},
      {"pair", {0xD83D, 0xDE00, U'b'}, "😀b"},
      {"high surrogate at the end", {U'a', 0xD83D}, "a\xEF\xBF\xBD"},
      {"high surrogate before a letter", {0xD83D, U'a'}, "\xEF\xBF\xBD" "a"},
      {"low surrogate alone", {0xDE00, U'a'}, "\xEF\xBF\xBD" "a"},
      {"two high surrogates then a low one", {0xD83D, 0xD83D, 0xDE00}, "\xEF\xBF\xBD😀"},
      {"a character beyond U+FFFF as itself", {0x1F600}, "😀"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string text;
    // AppendUtf16Unit gets the unit and its successor (0 past the end) and returns how many units
    // it used, 2 for a joined pair, so two high surrogates give U+FFFD for the first, then the
    // pair.
    for (size_t i = 0; i < c.units.size();)
      i += AppendUtf16Unit(text, c.units[i], i + 1 < c.units.size() ? c.units[i + 1] : 0);
    EXPECT_EQ(text, c.utf8);
  }
}
