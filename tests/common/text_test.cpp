// The shared text helpers: trimming, ASCII case, extensions and the sinks' UTF-8 decoding.
#include "text.h"

#include <gtest/gtest.h>

TEST(Text, TrimRemovesCodesUpTo32) {
  EXPECT_EQ(Trim(" \t\r\nabc d\x01\x1f "), "abc d");
  EXPECT_EQ(Trim("\x7f"), "\x7f");  // DEL is above 32
  EXPECT_TRUE(IsBlank("\r\n \t"));
  EXPECT_FALSE(IsBlank(" 名 "));
}

TEST(Text, CaseChangesTouchAsciiLettersOnly) {
  EXPECT_EQ(AsciiLower("META-INF\\CERT.RSA Ä"), "meta-inf\\cert.rsa Ä");
  EXPECT_EQ(AsciiUpper("meta-inf/ä"), "META-INF/ä");
}

TEST(Text, ExtensionOfLastComponent) {
  struct Case { const char* path; const char* separators; const char* ext; } cases[] = {
      {"META-INF\\CERT.RSA", "\\:", ".RSA"},
      {"a.b\\noext", "\\:", ""},
      {"dir.x/file", "/", ""},
      {"/tmp/x.APK", "/", ".APK"},
      {"/tmp/x.apk.zip", "/", ".zip"},
      {"trailingdot.", "/", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(ExtractExtension(c.path, c.separators), c.ext) << c.path;
}

TEST(Text, ReplaceAllTakesEveryOccurrence) {
  EXPECT_EQ(ReplaceAll("MD5 Fingerprint=AB:CD", ":", ""), "MD5 Fingerprint=ABCD");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
}

TEST(Text, AppendUtf8KeepsValidTextAndReplacesMalformedBytes) {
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

TEST(Text, AppendCodePointWritesUtf8AndReplacesNonScalars) {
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
