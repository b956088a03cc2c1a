// The reading steps of the embedded JSON resources on small texts: the byte-order marks, the
// rejoined line ends and the lenient parse.
#include "json_resource.h"

#include <gtest/gtest.h>

#include "app_error.h"

using namespace inspector;

namespace {

// Raw resource bytes paired with the UTF-8 text DecodeResourceText must produce.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::string text;
};

void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

// A byte-order mark is dropped and UTF-16 in either byte order becomes UTF-8. A surrogate pair
// gives one four-byte sequence, and a lone surrogate gives the three bytes shown, with the
// following A kept. Every line end becomes CR LF, and one is added at the end unless the input is
// empty. LF CR and CR CR LF each count as two line ends. The UTF-16 inputs are built with explicit
// lengths because they contain zero bytes.
const DecodeCase kDecodeCases[] = {
    {"Utf8Mark", "\xEF\xBB\xBF{\"a\":\"\xE8\xAE\xBF\"}", "{\"a\":\"\xE8\xAE\xBF\"}\r\n"},
    {"Utf16LeMark", std::string("\xFF\xFE{\0\xBF\x8B}\0", 8), "{\xE8\xAE\xBF}\r\n"},
    {"Utf16BeMark", std::string("\xFE\xFF\0{\x8B\xBF\0}", 8), "{\xE8\xAE\xBF}\r\n"},
    {"Utf16LeSurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80\r\n"},
    {"Utf16LeLoneSurrogate", std::string("\xFF\xFE\x3D\xD8\x41\0", 6), "\xEF\xBF\xBD" "A\r\n"},
    {"NoMark", "{}", "{}\r\n"},
    {"LoneCr", "a\rb\rc", "a\r\nb\r\nc\r\n"},
    {"LoneLf", "a\nb\n", "a\r\nb\r\n"},
    {"CrLfKept", "a\r\nb\r\n", "a\r\nb\r\n"},
    {"LfCrIsTwoLineEnds", "a\n\rb", "a\r\n\r\nb\r\n"},
    {"EmptyLinesKept", "a\r\r\nb", "a\r\n\r\nb\r\n"},
    {"Utf16LeLoneCr", std::string("\xFF\xFE{\0\r\0}\0", 8), "{\r\n}\r\n"},
    {"Empty", "", ""},
};

class DecodeResourceTextCases : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeResourceTextCases, Text) { EXPECT_EQ(DecodeResourceText(GetParam().bytes), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Bytes, DecodeResourceTextCases, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

struct ParseCase {
  const char* name;
  std::string text;
  nlohmann::json value;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// Inside strings, a backslash before a character that is not a standard escape is dropped,
// including before a multi-byte character, while the standard escapes and "\\" are kept. Parsing
// stops after the first complete value, and whatever follows it, even unbalanced brackets, is
// ignored. Brackets inside strings do not end a value.
const ParseCase kParseCases[] = {
    {"BackslashBeforeFullWidthQuote", "{\"t\": \"写入\\“接入点\\”设置\"}", {{"t", "写入“接入点”设置"}}},
    {"BackslashBeforeOtherCharacter", "[\"\\a\\q\\ \\'\"]", {"aq '"}},
    {"StandardEscapesKept", R"(["\"\\\/\b\f\n\r\t\u8bbf"])", {"\"\\/\b\f\n\r\t访"}},
    {"EscapedBackslashThenLetter", R"(["2.3\\2.3.1"])", {"2.3\\2.3.1"}},
    {"BackslashOutsideStringsUntouched", "[1]\\", {1}},
    {"TextAfterTheObjectIgnored", "{\"a\": 1}\r\n} garbage {", {{"a", 1}}},
    {"TextAfterTheArrayIgnored", "[[1], 2] [3]", {{1}, 2}},
    {"TextAfterTheStringIgnored", " \"x}\" y", "x}"},
    {"TextAfterTheNumberIgnored", "12 34", 12},
    {"TextAfterTheLiteralIgnored", "true,false", true},
    {"BracketsInsideStrings", "{\"a\": \"}]\\\"{\"} tail", {{"a", "}]\"{"}}},
    {"CrLfBetweenTokens", "{\r\n\t\"a\":\r\n\t[1,\r\n2]\r\n}\r\n", {{"a", {1, 2}}}},
};

class ParseLenientJsonCases : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseLenientJsonCases, Value) { EXPECT_EQ(ParseLenientJson(GetParam().text), GetParam().value); }

INSTANTIATE_TEST_SUITE_P(Texts, ParseLenientJsonCases, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

// Each text lacks one complete value: it is empty, a member has no value, an object is not closed,
// or a string is not closed.
TEST(ParseLenientJson, NoJsonThrowsAppError) {
  for (const char* text : {"", "{\"a\": }", "{\"a\": 1", "[\"open"}) EXPECT_THROW(ParseLenientJson(text), EAppError) << text;
}

TEST(ReadJsonResource, UnknownResourceThrowsAppError) {
  EXPECT_THROW(ReadJsonResource("nosuchresource"), EAppError);
}

// Resource lookup ignores letter case, and the permission catalogue reads as an object whose list
// has 140 rows.
TEST(ReadJsonResource, ResourceNameInAnyLetterCase) {
  EXPECT_EQ(ReadJsonResource("MYJSON"), ReadJsonResource("myjson"));
  EXPECT_EQ(ReadJsonResource("permissions").at("PermissList").size(), 140u);
}

}  // namespace
