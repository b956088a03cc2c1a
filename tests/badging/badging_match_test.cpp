// The badging patterns on aapt's captured output and on synthetic lines for the cases that the
// fixtures do not show: empty values, apostrophes, letter case, line ends, several matches.
#include "badging_match.h"
#include "fixture_facts.h"
#include "read_file.h"

#include <gtest/gtest.h>


using namespace inspector;

namespace {

// The patterns the inspection itself uses.
constexpr auto kPackage = &TBadgingPatterns::package;
constexpr auto kVersionCode = &TBadgingPatterns::versionCode;
constexpr auto kVersionName = &TBadgingPatterns::versionName;
constexpr auto kChineseLabel = &TBadgingPatterns::chineseLabel;
constexpr auto kLabel = &TBadgingPatterns::label;
constexpr auto kSdkVersion = &TBadgingPatterns::sdkVersion;
constexpr auto kIcon = &TBadgingPatterns::icon;

// The captured output `name` among the fixtures.
std::string Captured(const std::string& name) {
  const std::string text = ReadFile(Fixture(name));
  EXPECT_FALSE(text.empty()) << name;
  return text;
}

struct MatchCase {
  const char* name;
  const char* fixture;  // a captured badging text, or nullptr for `subject`
  const char* subject;
  TPcrePattern TBadgingPatterns::*pattern;
  const char* expected;
};
void PrintTo(const MatchCase& c, std::ostream* out) { *out << c.name; }

const MatchCase kMatchCases[] = {
    {"package", "sample.badging.txt", nullptr, kPackage, "example.fixture.sample"},
    {"version_code", "sample.badging.txt", nullptr, kVersionCode, "42"},
    // platformBuildVersionName='10.0.0' later on the line differs from the key only in case.
    {"version_name_not_the_longer_key", "sample.badging.txt", nullptr, kVersionName, "2.3.1"},
    {"label", "sample.badging.txt", nullptr, kLabel, "Sample Notes"},
    // targetSdkVersion:'28' follows; its "S" keeps it out.
    {"sdk_not_target_sdk", "sample.badging.txt", nullptr, kSdkVersion, "19"},
    {"sdk_codename", "sdk_codename.badging.txt", nullptr, kSdkVersion, "L"},
    // Today's aapt writes the locale as zh-CN; only the adapter's classic zh_CN form matches.
    {"zh_label_tool_form", "zh_label.badging.txt", nullptr, kChineseLabel, ""},
    {"zh_label_classic_form", nullptr, "application-label:'Chinese Label Fixture'\napplication-label-zh_CN:'中文标签'\n",
     kChineseLabel, "中文标签"},
    {"label_backslash_as_printed", "label_slashes.badging.txt", nullptr, kLabel, "Slash/Back\\\\Label"},
    {"icon", "icon_png.badging.txt", nullptr, kIcon, "res/drawable/icon.png"},
    {"icon_xml", "icon_xml.badging.txt", nullptr, kIcon, "res/mipmap-anydpi-v26/app_icon.xml"},
    // "application: ... icon=''" is no icon line.
    {"no_icon_line", "no_icon.badging.txt", nullptr, kIcon, ""},
    {"failed_output", "not_zip.badging.txt", nullptr, kPackage, ""},

    {"several_icon_lines_last_wins", nullptr,
     "application-icon-160:'res/a.png'\napplication-icon-240:'res/b.png'\napplication-icon-65534:'res/c.png'\n", kIcon,
     "res/c.png"},
    {"icon_line_without_density", nullptr, "application-icon:'res/a.png'\n", kIcon, ""},
    {"icon_line_with_empty_density", nullptr, "application-icon-:'res/a.png'\n", kIcon, ""},
    {"last_package_line_wins", nullptr, "package: name='first'\npackage: name='second'\n", kPackage, "second"},
    // An empty value runs on to the next apostrophe, across the line end.
    {"empty_value_runs_on", nullptr, "package: name='' versionCode='1'\n", kPackage, "' versionCode="},
    {"empty_value_runs_across_lines", nullptr, "application-label:''\nsdkVersion:'15'\n", kLabel, "'\nsdkVersion:"},
    {"empty_value_without_further_apostrophe", nullptr, "application-label:''\nlocales: none\n", kLabel, ""},
    // A later occurrence that does not match leaves the earlier match standing.
    {"unmatched_later_occurrence", nullptr, "versionName='1.0'\nversionName=''\n", kVersionName, "1.0"},
    {"apostrophe_in_value", nullptr, "application-label:'Bob's Notes'\n", kLabel, "Bob"},
    {"value_starting_with_apostrophe", nullptr, "application-label:''Quoted''\n", kLabel, "'Quoted"},
    {"key_case_package", nullptr, "package: Name='x'\nPackage: name='y'\n", kPackage, ""},
    {"key_case_version_code", nullptr, "VersionCode='1'\nversioncode='2'\n", kVersionCode, ""},
    {"key_case_locale", nullptr, "application-label-zh_cn:'a'\napplication-label-ZH_CN:'b'\n", kChineseLabel, ""},
    {"key_case_as_end_of_longer_key", nullptr, "targetSdkVersion:'28'\nminSdkVersion:'15'\n", kSdkVersion, ""},
    {"key_inside_longer_key", nullptr, "x-versionCode='7'\n", kVersionCode, "7"},
    {"crlf_line_ends", nullptr, "versionCode='3'\r\nversionName='3.0'\r\n", kVersionName, "3.0"},
    // Every kind of line end is one: "." takes none of CR, NEL or U+2028 as a value's first
    // character.
    {"value_starting_with_cr", nullptr, "application-label:'\rx'\n", kLabel, ""},
    {"value_starting_with_nel", nullptr, "application-label:'\xc2\x85x'\n", kLabel, ""},
    {"value_starting_with_line_separator", nullptr, "application-label:'\xe2\x80\xa8x'\n", kLabel, ""},
    // In UTF-8 mode "." is one whole character.
    {"value_starting_with_cjk", nullptr, "application-label:'示例笔记'\n", kLabel, "示例笔记"},
    {"rejected_subject", nullptr, "package: name='\xff'", kPackage, ""},
};

class LastMatchGroupTest : public testing::TestWithParam<MatchCase> {};

TEST_P(LastMatchGroupTest, GivesGroupOneOfTheLastMatch) {
  const MatchCase& c = GetParam();
  const std::string subject = c.fixture ? Captured(c.fixture) : std::string(c.subject);
  std::string value = "stale";
  GetLastMatchGroup(subject, BadgingPatterns().*c.pattern, value);
  EXPECT_EQ(value, c.expected);
}

// An empty match is never taken, so the non-empty one is the last.
TEST(LastMatchGroup, TakesNoEmptyMatch) {
  std::string value = "stale";
  GetLastMatchGroup("abba", TPcrePattern("(b*)"), value);
  EXPECT_EQ(value, "bb");
}

INSTANTIATE_TEST_SUITE_P(Badging, LastMatchGroupTest, testing::ValuesIn(kMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  const char* fixture;
  const char* subject;
  bool failed;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

const FailureCase kFailureCases[] = {
    {"no_archive", "not_zip.badging.txt", nullptr, true},
    {"sound_package", "sample.badging.txt", nullptr, false},
    {"inside_a_label", nullptr, "application-label:'Build failed again'\n", true},
    {"inside_a_path", nullptr, "application-icon-160:'res/failed/icon.png'\n", true},
    {"inside_a_word", nullptr, "package: name='com.unfailedness'\n", true},
    {"capital_letter", nullptr, "ERROR: dump Failed\n", false},
    {"capitals", nullptr, "ERROR: dump FAILED\n", false},
    {"empty_output", nullptr, "", false},
};

class BadgingFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(BadgingFailureTest, FindsTheWordExactly) {
  const FailureCase& c = GetParam();
  EXPECT_EQ(BadgingReportsFailure(c.fixture ? Captured(c.fixture) : std::string(c.subject)), c.failed);
}

INSTANTIATE_TEST_SUITE_P(Badging, BadgingFailureTest, testing::ValuesIn(kFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
