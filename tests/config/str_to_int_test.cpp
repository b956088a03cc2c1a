// StrToInt: the texts the conversion takes, and those it refuses.
#include "str_to_int.h"

#include <gtest/gtest.h>

#include <optional>

#include "app_error.h"

using namespace inspector;

namespace {

// When `value` is empty, StrToInt must throw EAppError for `text`.
struct ConversionCase {
  std::string text;
  std::optional<int> value;  // empty: the conversion error
};

// The quotes make leading or trailing blanks and the empty text visible in a failure message.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

// The rows allow leading blanks and one sign, but no trailing blank. Hex is marked by $, x or 0x
// in either case and may use digits of either case. Decimal leading zeros are free, but the value
// must fit an int. Hex may fill 32 bits and wraps, so "$FFFFFFFF" is -1 while "$100000000" is
// refused. "$13" is 19, and "-$10" negates to -16.
const ConversionCase kCases[] = {
    {"0", 0},
    {"19", 19},
    {"021", 21},
    {" 21", 21},
    {"   21", 21},
    {"+21", 21},
    {"-3", -3},
    {" -3", -3},
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"000000000002147483647", 2147483647},
    {"$13", 19},
    {"x1F", 31},
    {"X1f", 31},
    {"0x10", 16},
    {"0X10", 16},
    {"-$10", -16},
    {"+0x10", 16},
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"$000000001", 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999", std::nullopt},
    {"$100000000", std::nullopt},
    {"21 ", std::nullopt},
    {"1 2", std::nullopt},
    {"", std::nullopt},
    {" ", std::nullopt},
    {"+", std::nullopt},
    {"-", std::nullopt},
    {"--1", std::nullopt},
    {"+-1", std::nullopt},
    {"- 1", std::nullopt},
    {"$", std::nullopt},
    {"0x", std::nullopt},
    {"$G", std::nullopt},
    {"0x-1", std::nullopt},
    {"L", std::nullopt},
    {"1.5", std::nullopt},
    {"21L", std::nullopt},
    {"１９", std::nullopt},  // full-width digits are no digits
};

class StrToIntCases : public testing::TestWithParam<ConversionCase> {};

TEST_P(StrToIntCases, ValueOrConversionError) {
  const ConversionCase& c = GetParam();
  if (c.value) {
    EXPECT_EQ(StrToInt(c.text), *c.value);
  } else {
    EXPECT_THROW(StrToInt(c.text), EAppError);
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, StrToIntCases, testing::ValuesIn(kCases));

TEST(StrToInt, ErrorMessageQuotesTheTextAsGiven) {
  const std::pair<std::string, std::string> cases[] = {
      {"L", "''L'' is not a valid integer value"},
      {"21 ", "''21 '' is not a valid integer value"},
      {"", "'''' is not a valid integer value"},
      {"版本", "''版本'' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    try {
      StrToInt(text);
      // ADD_FAILURE lets the loop go on to the remaining texts, where FAIL would return from the
      // test.
      ADD_FAILURE() << "no error for \"" << text << '"';
    } catch (const EAppError& error) {
      EXPECT_EQ(error.what(), message);
    }
  }
}

}  // namespace
