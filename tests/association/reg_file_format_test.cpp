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

// Each text is already in the canonical form that Format writes: the header, a blank line, then
// one section per key with parents before their children and subkeys in sorted order, every key on
// its way down given its own section even without a value, a default value as @="..." with quotes
// and backslashes escaped, and a blank line after each section.
const RoundTrip kRoundTrips[] = {
    {"default values with escapes",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open]\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\open\\command]\n"
     "@=\"\\\"/opt/my app/pravina\\\" \\\"%1\\\"\"\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\shell\\path]\n@=\"C:\\\\Windows\\\\\"\n\n"},
    {"chinese text and an empty key",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n@=\"安卓应用安装包\"\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile\\Empty]\n\n"},
    {"a value on the root and sorted subkeys",
     "Windows Registry Editor Version 5.00\n\n"
     "[HKEY_CLASSES_ROOT]\n@=\"root\"\n\n"
     "[HKEY_CLASSES_ROOT\\.apk]\n@=\"ApkFile\"\n\n"
     "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
     "[HKEY_CLASSES_ROOT\\zeta]\n\n"},
};

TEST(RegFileFormat, CanonicalTextsSurviveParseAndFormat) {
  for (const auto& row : kRoundTrips) {
    SCOPED_TRACE(row.name);
    // The comparison is on the exact string, so one extra or missing blank line, a different
    // escape or a different key order fails the row.
    EXPECT_EQ(Format(Parse(row.text)), row.text);
  }
}

// Parse takes the hive name in any case and accepts missing blank lines and spaces or tabs around
// sections and values. Two spellings of one path become one key that keeps the first spelling it
// met, so ApkFile and Shell come from the second line. The later of two defaults in one section
// wins, and zeta, read first, is still written after ApkFile.
TEST(RegFileFormat, OtherSpellingsReadAsTheSameTree) {
  const std::string loose =
      "Windows Registry Editor Version 5.00\n"
      "[HKEY_CLASSES_ROOT\\zeta]\n"
      "  [hkey_classes_root\\ApkFile\\Shell]\t\n"
      "\n\n"
      "[HKEY_CLASSES_ROOT\\apkfile\\shell\\Open]\n"
      "@=\"first\"\n"
      "  @= \"second\"  \n";
  EXPECT_EQ(Format(Parse(loose)),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile]\n\n"
            "[HKEY_CLASSES_ROOT\\ApkFile\\Shell]\n\n"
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
      {"a number", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=dword:00000001\n", 3},
      {"binary data", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=hex(2):25,00,00,00\n", 3},
      {"a named value", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n\"x\"=\"y\"\n", 3},
      {"a carriage return in a text",
       "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\n@=\"a\rb\"\n", 3},
      {"empty key name", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a\\\\b]\n", 2},
      {"unclosed header", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a\n", 2},
      {"garbage line", "Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\a]\nhello\n", 3},
      {"binary junk", "\x01\x02\x03", 1},
  };
  // Only FormatError is caught: a parse that succeeds is reported, and any other exception leaves
  // the loop and fails the test.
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

// A key of the deepest store and one level deeper: one section with the whole path.
std::string StoreWithAKeyOfDepth(size_t depth) {
  std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT";
  for (size_t i = 0; i < depth; ++i) text += "\\k";
  return text + "]\n";
}

TEST(RegFileFormat, KeysReachDownToTheDepthBound) {
  // At kMaxKeyDepth the root holds a single subkey, the first "k", with the rest of the chain
  // nested under it.
  EXPECT_EQ(Parse(StoreWithAKeyOfDepth(kMaxKeyDepth)).subkeys.size(), 1u);
  try {
    Parse(StoreWithAKeyOfDepth(kMaxKeyDepth + 1));
    ADD_FAILURE() << "parsed";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.line, 3);
  }
}

// SameName ignores only ASCII case, so a trailing space still makes two names differ. FindSubkey
// matches with it but returns the key under the spelling the text gave.
TEST(RegFileFormat, NamesCompareWithoutAsciiCase) {
  EXPECT_TRUE(SameName("ApkFile", "apkFILE"));
  EXPECT_FALSE(SameName("ApkFile", "ApkFile "));
  Key root = Parse("Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\Shell\\Open]\n@=\"x\"\n");
  ASSERT_NE(root.FindSubkey("shell"), nullptr);
  EXPECT_EQ(root.FindSubkey("SHELL")->name, "Shell");
  EXPECT_EQ(root.FindSubkey("shell")->FindSubkey("OPEN")->value, "x");
}

}  // namespace
