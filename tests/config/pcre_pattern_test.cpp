// TPcrePattern: the compile options and the repeated search.
#include "pcre_pattern.h"

#include <gtest/gtest.h>

#include "app_error.h"

using namespace inspector;

namespace {

// A pattern, a subject, the group to collect, and that group's text from each match in order.
struct SearchCase {
  const char* name;
  const char* pattern;
  std::string subject;
  int group;
  std::vector<std::string> expected;
};

// A search resumes where the last match ended, so overlaps are skipped ("aaaaa" gives two). Empty
// matches are not taken. A group that took no part in a match gives "". The dot stops at LF, at a
// lone CR and at U+2028. $ matches only at the end of the subject, not before CR LF. Groups hold
// whole multi-byte characters. Matching is case-sensitive. A subject that is not valid UTF-8 gives
// an empty list, not an exception.
const SearchCase kSearchCases[] = {
    {"EachMatchInOrder", "a=(\\d+)", "a=1 a=22 b=3 a=333", 1, {"1", "22", "333"}},
    {"NextSearchStartsAtPreviousEnd", "(aa)", "aaaaa", 1, {"aa", "aa"}},
    {"WholeMatchIsGroupZero", "x\\d", "x1yx2", 0, {"x1", "x2"}},
    {"EmptyMatchNeverTaken", "(a*)", "baab", 1, {"aa"}},
    {"GroupOutsideTheMatchIsEmpty", "(a)|(b)", "ab", 1, {"a", ""}},
    {"GreedyGroupStopsAtLineFeed", "'(.*)'", "'x' 'y'\n'z'", 1, {"x' 'y", "z"}},
    {"LoneCrEndsALine", "'(.*)'", "'x'\r'y'", 1, {"x", "y"}},
    {"UnicodeLineSeparatorEndsALine", "'(.*)'", "'x'\u2028'y'", 1, {"x", "y"}},
    {"DollarBeforeCrLf", "(\\w+)$", "ab\r\ncd", 1, {"cd"}},
    {"MultiByteCharactersInGroup", "t=(.)", "t=访t=问", 1, {"访", "问"}},
    {"CaseSensitive", "(abc)", "ABC abc", 1, {"abc"}},
    {"NoMatch", "(q)", "abc", 1, {}},
    {"EmptySubject", "(a)", "", 1, {}},
    {"MalformedUtf8SubjectGivesNothing", "(a)", "a\xff", 1, {}},
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class PcrePatternSearch : public testing::TestWithParam<SearchCase> {};

TEST_P(PcrePatternSearch, GroupsOfEachMatch) {
  const SearchCase& c = GetParam();
  EXPECT_EQ(TPcrePattern(c.pattern).GroupOfEachMatch(c.subject, c.group), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, PcrePatternSearch, testing::ValuesIn(kSearchCases),
                         [](const testing::TestParamInfo<SearchCase>& info) { return info.param.name; });

// An unbalanced parenthesis fails at construction, before any search.
TEST(PcrePattern, PatternThatDoesNotCompileThrows) {
  EXPECT_THROW(TPcrePattern("a(b"), EAppError);
}

// A const pattern is searched twice, and the second subject's result does not depend on the first.
TEST(PcrePattern, OnePatternServesSeveralSubjects) {
  const TPcrePattern pattern("(\\d)");
  EXPECT_EQ(pattern.GroupOfEachMatch("1a2", 1), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(pattern.GroupOfEachMatch("b3", 1), (std::vector<std::string>{"3"}));
}

}  // namespace
