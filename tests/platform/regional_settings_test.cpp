// The regional number settings: the separators of the locale that the environment names for
// numbers, whatever the other categories name and whatever the process's own locale is; the "C"
// locale's when the C library lacks the locale.
#include "locale_scope.h"
#include "regional_settings.h"
#include "test_locales.h"

#include <gtest/gtest.h>

namespace {

struct NumericCase {
  const char* name;
  std::vector<std::pair<const char*, std::string>> variables;  // every other locale variable is unset
  std::vector<std::string> generated;                          // the test locales that the C library has
  std::string thousands, decimal;
};

void PrintTo(const NumericCase& c, std::ostream* out) { *out << c.name; }

class RegionalNumberSeparators : public testing::TestWithParam<NumericCase> {};

TEST_P(RegionalNumberSeparators, AreThoseOfTheLocaleNamedForNumbers) {
  const NumericCase& c = GetParam();
  // The process's own locale stays "C", as setlocale(LC_ALL, "") leaves it when any category fails.
  const LocaleScope scope(LocaleSetup{c.variables, c.generated}.ScopeVariables(), nullptr);
  const plat::NumberSeparators separators = plat::RegionalNumberSeparators();
  EXPECT_EQ(separators.thousands, c.thousands);
  EXPECT_EQ(separators.decimal, c.decimal);
}

INSTANTIATE_TEST_SUITE_P(Environments, RegionalNumberSeparators,
                         testing::Values(NumericCase{"lang_beside_a_missing_time_locale",
                                                     {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                                                     {"de_DE.UTF-8"},
                                                     ".",
                                                     ","},
                                         NumericCase{"lc_numeric_beside_a_missing_lang",
                                                     {{"LANG", "zh_CN.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}},
                                                     {"de_DE.UTF-8"},
                                                     ".",
                                                     ","},
                                         NumericCase{"lc_all_first",
                                                     {{"LC_ALL", "de_DE.UTF-8"}, {"LC_NUMERIC", "zh_CN.UTF-8"}},
                                                     {"de_DE.UTF-8", "zh_CN.UTF-8"},
                                                     ".",
                                                     ","},
                                         NumericCase{"generated_chinese",
                                                     {{"LANG", "zh_CN.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}},
                                                     {"zh_CN.UTF-8"},
                                                     ",",
                                                     "."},
                                         NumericCase{"missing_locale_is_c", {{"LANG", "de_DE.UTF-8"}}, {}, "", "."},
                                         NumericCase{"nothing_named_is_c", {}, {}, "", "."}),
                         [](const testing::TestParamInfo<NumericCase>& info) { return std::string(info.param.name); });

}  // namespace
