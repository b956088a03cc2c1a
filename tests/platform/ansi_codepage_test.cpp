// Text written "in the ANSI code page": the character set of the locale that the environment
// names for the character type, asked of that locale whatever the other categories name and
// whatever the process's own locale is; the set taken from the locale's name when the C library
// lacks the locale; unmappable characters as "?"; a stateful set back in its initial state.
#include "ansi_codepage.h"
#include "locale_scope.h"
#include "test_locales.h"

#include <gtest/gtest.h>

namespace {

struct EnvironmentCase {
  const char* name;
  std::vector<std::pair<const char*, std::string>> variables;  // every other locale variable is unset
  std::vector<std::string> generated;                          // the test locales that the C library has
  std::string text, expected;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }

class AnsiCodePage : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(AnsiCodePage, IsTheSetOfTheLocaleNamedForTheCharacterType) {
  const EnvironmentCase& c = GetParam();
  // The process's own character locale is "C", as setlocale(LC_ALL, "") leaves it when any
  // category fails.
  const LocaleScope scope(LocaleSetup{c.variables, c.generated}.ScopeVariables(), "C");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage(c.text), c.expected);
}

const std::string kGbkName = "\xC7\xA9\xC3\xFB";  // "签名" in GBK

INSTANTIATE_TEST_SUITE_P(
    Environments, AnsiCodePage,
    testing::Values(
        EnvironmentCase{"nothing_named_is_c", {}, {}, "a路径b\r\n", "a??b\r\n"},
        EnvironmentCase{"c_utf8_keeps_the_text", {{"LANG", "C.UTF-8"}}, {}, "路径 /a.apk\r\n", "路径 /a.apk\r\n"},
        EnvironmentCase{"c_utf8_beside_a_missing_time_locale",
                        {{"LANG", "C.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                        {},
                        "签名",
                        "签名"},
        EnvironmentCase{"c_utf8_ctype_beside_a_missing_gbk_lang",
                        {{"LANG", "zh_CN.GBK"}, {"LC_CTYPE", "C.UTF-8"}},
                        {},
                        "签名",
                        "签名"},
        EnvironmentCase{"generated_gbk_ctype_beside_a_missing_lang",
                        {{"LANG", "zh_CN.UTF-8"}, {"LC_CTYPE", "zh_CN.GBK"}},
                        {"zh_CN.GBK"},
                        "签名 😀",
                        kGbkName + " ?"},
        EnvironmentCase{"generated_utf8_beside_a_missing_time_locale",
                        {{"LANG", "zh_CN.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                        {"zh_CN.UTF-8"},
                        "签名",
                        "签名"},
        // The name "zh_CN" gives no set; the locale itself is GBK.
        EnvironmentCase{"set_asked_of_the_locale_not_its_name",
                        {{"LANG", "zh_CN"}, {"LC_MESSAGES", "en_GB.UTF-8"}},
                        {"zh_CN-GBK"},
                        "签名",
                        kGbkName},
        // Not generated: the name gives the set.
        EnvironmentCase{"utf8_by_name", {{"LANG", "zh_CN.UTF-8"}}, {}, "签名 😀\r\n", "签名 😀\r\n"},
        EnvironmentCase{
            "gbk_by_name_unmappable_as_question_mark", {{"LANG", "zh_CN.GBK"}}, {}, "签名 😀\r\n", kGbkName + " ?\r\n"},
        EnvironmentCase{"no_set_named_is_utf8", {{"LANG", "zh_CN"}}, {}, "签名", "签名"},
        EnvironmentCase{"modifier_after_the_set", {{"LANG", "de_DE.ISO-8859-15@euro"}}, {}, "€ 签", "\xA4 ?"},
        EnvironmentCase{"lc_all_first",
                        {{"LC_ALL", "zh_CN.GBK"}, {"LC_CTYPE", "zh_CN.UTF-8"}, {"LANG", "zh_CN.UTF-8"}},
                        {},
                        "签",
                        "\xC7\xA9"},
        EnvironmentCase{
            "lc_ctype_before_lang", {{"LC_CTYPE", "zh_CN.GBK"}, {"LANG", "zh_CN.UTF-8"}}, {}, "签", "\xC7\xA9"},
        EnvironmentCase{"a_set_unknown_to_iconv_is_utf8", {{"LANG", "zh_CN.NO-SUCH-SET"}}, {}, "签名", "签名"},
        // ISO-2022-JP shifts into JIS X 0208 for "名" and back to ASCII before "/" and "?" (签 is
        // not in JIS X 0208), and at the end of the text.
        EnvironmentCase{
            "stateful_set_shifts_back_for_ascii", {{"LANG", "ja_JP.ISO-2022-JP"}}, {}, "名签/a", "\x1B$BL>\x1B(B?/a"},
        EnvironmentCase{
            "stateful_set_ends_in_its_initial_state", {{"LANG", "ja_JP.ISO-2022-JP"}}, {}, "a名", "a\x1B$BL>\x1B(B"}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) { return std::string(info.param.name); });

}  // namespace
