// Text written "in the ANSI code page": the character set of the user's locale, unmappable
// characters as "?"; the set taken from the locale's name when the C library lacks the locale.
#include "ansi_codepage.h"
#include "locale_scope.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

namespace {

// The environment names no locale: the process's own counts.
LocaleScope ProcessLocale(const char* ctype) {
  return LocaleScope({{"LC_ALL", std::nullopt}, {"LC_CTYPE", std::nullopt}, {"LANG", std::nullopt}}, ctype);
}

TEST(AnsiCodePage, Utf8LocaleKeepsTheText) {
  const LocaleScope scope = ProcessLocale("C.UTF-8");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage("路径 /a.apk\r\n"), "路径 /a.apk\r\n");
}

TEST(AnsiCodePage, AsciiLocaleTurnsEachUnmappableCharacterIntoOneQuestionMark) {
  const LocaleScope scope = ProcessLocale("C");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage("a路径b\r\n"), "a??b\r\n");
}

struct NamedCase {
  const char* name;
  const char* lcAll;
  const char* lcCtype;
  const char* lang;
  std::string text, expected;
};

void PrintTo(const NamedCase& c, std::ostream* out) { *out << c.name; }

// No locale is generated (LOCPATH names an empty folder), so the C library has none of them
// and the process's character locale stays "C".
class NamedLocaleNotGenerated : public testing::TestWithParam<NamedCase> {};

TEST_P(NamedLocaleNotGenerated, TheSetComesFromTheName) {
  const NamedCase& c = GetParam();
  ScratchFolder empty;
  const auto value = [](const char* v) { return v ? std::optional<std::string>(v) : std::nullopt; };
  LocaleScope scope({{"LOCPATH", empty.Path()}, {"LC_ALL", value(c.lcAll)}, {"LC_CTYPE", value(c.lcCtype)},
                     {"LANG", value(c.lang)}},
                    "C");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage(c.text), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedLocaleNotGenerated,
    testing::Values(
        NamedCase{"utf8", nullptr, nullptr, "zh_CN.UTF-8", "签名 😀\r\n", "签名 😀\r\n"},
        NamedCase{"gbk_unmappable_as_question_mark", nullptr, nullptr, "zh_CN.GBK", "签名 😀\r\n",
                  "\xC7\xA9\xC3\xFB ?\r\n"},
        NamedCase{"no_set_named_is_utf8", nullptr, nullptr, "zh_CN", "签名", "签名"},
        NamedCase{"modifier_after_the_set", nullptr, nullptr, "de_DE.ISO-8859-15@euro", "€ 签", "\xA4 ?"},
        NamedCase{"lc_all_first", "zh_CN.GBK", "zh_CN.UTF-8", "zh_CN.UTF-8", "签", "\xC7\xA9"},
        NamedCase{"lc_ctype_before_lang", nullptr, "zh_CN.GBK", "zh_CN.UTF-8", "签", "\xC7\xA9"},
        NamedCase{"a_set_unknown_to_iconv_is_utf8", nullptr, nullptr, "zh_CN.NO-SUCH-SET", "签名", "签名"}),
    [](const testing::TestParamInfo<NamedCase>& info) { return std::string(info.param.name); });

}  // namespace
