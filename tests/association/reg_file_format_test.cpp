// The registry export format: canonical texts survive a parse and a write unchanged, other
// spellings of the same tree read the same, and texts a store may not hold are refused.
#include "reg_file_format.h"

#include <gtest/gtest.h>

using namespace plat::reg;

namespace {

struct RoundTrip {
  const char* name;
  const char* text;
};

const RoundTrip kRoundTrips[] = {
    {"default and named strings with escapes",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open\\command]\n"
     "@=\"\\\"/opt/my app/pravina\\\" \\\"%1\\\"\"\n"
     "\"Name \\\\ with \\\"quotes\\\"\"=\"C:\\\\Windows\"\n\n"},
    {"chinese text and an empty key",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n@=\"安卓应用安装包\"\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\Empty]\n\n"},
    {"other value types in their hex form",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\Types]\n"
     "@=hex(2):25,00,41,00,00,00\n"
     "\"count\"=dword:0000002a\n"
     "\"blob\"=hex:00,ff,10\n"
     "\"none\"=hex(0):\n"
     "\"list\"=hex(7):61,00,00,00,00,00\n\n"},
    {"a text with a line break as hex(1)",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\K]\n@=hex(1):61,00,0a,00,62,00,00,00\n\n"},
    {"long hex data wrapped",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\K]\n"
     "\"b\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,16,\\\n"
     "  17,18,19\n\n"},
    {"values on the root and sorted subkeys",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT]\n@=\"root\"\n\n"
     "[HKEY_CLASSES_ROOT\\.apk]\n@=\"ApkFile\"\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
     "[HKEY_CLASSES_ROOT\\zeta]\n\n"},
};

TEST(RegFileFormat, CanonicalTextsSurviveParseAndFormat) {
  for (const auto& row : kRoundTrips) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Format(Parse(row.text)), row.text);
  }
}

TEST(RegFileFormat, OtherSpellingsReadAsTheSameTree) {
  const std::string loose =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n"
      "; a comment\r\n"
      "[HKEY_CLASSES_ROOT\\zeta]\r\n"
      "[hkey_classes_root\\ApkFile\\Shell]\r\n"
      "\"b\"=hex:00,01,\\\r\n"
      "    FF\r\n"
      "[HKEY_CLASSES_ROOT\\apkfile\\shell\\Open]\r\n"
      "@=\"first\"\r\n"
      "@=\"second\"\r\n";
  EXPECT_EQ(Format(Parse(loose)),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\Shell]\n\"b\"=hex:00,01,ff\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\Shell\\Open]\n@=\"second\"\n\n"
            "[HKEY_CLASSES_ROOT\\zeta]\n\n");
}

TEST(RegFileFormat, RefusesWhatIsNotAStore) {
  const struct {
    const char* name;
    const char* text;
    int line;
  } rows[] = {
      {"empty text", "", 0},
      {"other header", "REGEDIT4\n\n[HKEY_CLASSES_ROOT\\a]\n", 1},
      {"key deletion", "Windows Registry Editor Version 5.00\n\n[-HKEY_CLASSES_ROOT\\a]\n", 3},
      {"value deletion", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n\"x\"=-\n", 3},
      {"other hive", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\a]\n", 2},
      {"value before any key", "Windows Registry Editor Version 5.00\n@=\"x\"\n", 2},
      {"unknown escape", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=\"\\n\"\n", 3},
      {"unclosed quote", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=\"abc\n", 3},
      {"bad hex byte", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=hex:0g\n", 3},
      {"empty key name", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a\\\\b]\n", 2},
      {"unclosed header", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a\n", 2},
      {"garbage line", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\nhello\n", 3},
      {"binary junk", "\x01\x02\x03", 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    try {
      Parse(row.text);
      ADD_FAILURE() << "parsed";
    } catch (const FormatError& error) {
      EXPECT_EQ(error.line, row.line);
    }
  }
}

TEST(RegFileFormat, StringDataIsUtf16WithTerminator) {
  EXPECT_EQ(StringData("A获"), std::string("A\0\xb7\x83\0\0", 6));
  EXPECT_EQ(TextOfStringData(StringData("获取APK信息 😀")), "获取APK信息 😀");
  EXPECT_EQ(TextOfStringData(std::string("a\0b\0\0\0c\0", 8)), "ab");  // up to the first NUL
  EXPECT_EQ(TextOfStringData(std::string("\x00\xd8x\0", 4)), "\xEF\xBF\xBDx");  // lone surrogate
}

TEST(RegFileFormat, NamesCompareWithoutAsciiCase) {
  EXPECT_TRUE(SameName("ApkFile", "apkFILE"));
  EXPECT_FALSE(SameName("ApkFile", "ApkFile "));
  Key root = Parse("Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\Shell\\Open]\n@=\"x\"\n");
  ASSERT_NE(root.FindSubkey("shell"), nullptr);
  EXPECT_EQ(root.FindSubkey("SHELL")->name, "Shell");
  EXPECT_NE(root.FindSubkey("shell")->FindSubkey("OPEN")->FindValue(""), nullptr);
}

}  // namespace
