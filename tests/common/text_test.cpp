// The shared text helpers: trimming, ASCII case, extensions, replacing.
#include "text.h"

#include <gtest/gtest.h>

// Trim strips bytes with codes up to 32 from both ends, control bytes such as 0x01 and 0x1F
// included, and keeps inner blanks; IsBlank holds only when no byte above 32 is left.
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
  // The extension begins at the last dot after the last separator: in "a.b\\noext" the dot lies
  // before the separator, so there is none, and a trailing dot is itself the extension ".".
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
  // Matching resumes after each replacement, so "aaa" with "aa" replaced gives "ba", not
  // overlapping matches.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
}
