// The adapters' line filter with the aapt and openssl rules: which lines are rewritten, that
// every other byte passes unchanged, and that the result does not depend on how the stream is
// cut into reads.
#include "classic_forms.h"
#include "line_filter.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the rule the filter is built with, the bytes fed, and the bytes that it
// must pass on in total.
struct FilterCase {
  const char* name;
  const LineRule* rule;
  std::string input;
  std::string output;
};

// Lets gtest name a failing row by its name instead of dumping its bytes.
void PrintTo(const FilterCase& c, std::ostream* out) { *out << c.name; }

template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // N counts the literal's closing zero, so N - 1 keeps every byte, including zeros inside; a
  // std::string built from a const char* would stop at the first zero byte. For example, "a\0b"
  // has N = 4 and gives three bytes.
  return std::string(literal, N - 1);
}

// Zero bytes, bytes that are no UTF-8, and a line that starts with a zero byte.
const std::string kBinary = Bytes("PK\x03\x04\0\0\xff\xfe md5 Fingerprint=\0\n\0uses-permission: name='\x80");

// Each rule gets rows that it rewrites and near misses that it must leave alone: a missing or
// extra character, another case, a leading space, or a line without its line end.
const FilterCase kFilterCases[] = {
    {"Permission", &kAaptClassicForms, "uses-permission: name='android.permission.INTERNET'\n",
     "uses-permission:'android.permission.INTERNET'\n"},
    {"PermissionWithAttributes", &kAaptClassicForms,
     "uses-permission: name='android.permission.WRITE_EXTERNAL_STORAGE' maxSdkVersion='18'\n",
     "uses-permission:'android.permission.WRITE_EXTERNAL_STORAGE'\n"},
    {"PermissionCrLf", &kAaptClassicForms, "uses-permission: name='a.b'\r\nnext\r\n",
     "uses-permission:'a.b'\r\nnext\r\n"},
    {"PermissionOfOtherForms", &kAaptClassicForms,
     "uses-permission-sdk-23: name='android.permission.CAMERA'\n"
     "  uses-permission: name='android.permission.CAMERA'\n"
     "uses-permission:'android.permission.CAMERA'\n"
     "uses-permission: name='unclosed\n"
     "uses-permission: name='a.b'x\n",
     "uses-permission-sdk-23: name='android.permission.CAMERA'\n"
     "  uses-permission: name='android.permission.CAMERA'\n"
     "uses-permission:'android.permission.CAMERA'\n"
     "uses-permission: name='unclosed\n"
     "uses-permission: name='a.b'x\n"},
    {"LocaleLabels", &kAaptClassicForms,
     "application-label-zh-CN:'示例'\napplication-label-fil-PH:'x'\n",
     "application-label-zh_CN:'示例'\napplication-label-fil_PH:'x'\n"},
    {"LabelsOfOtherForms", &kAaptClassicForms,
     "application-label:'A'\napplication-label-zh:'B'\napplication-label-sr-Latn:'C'\n"
     "application-label-zh-cn:'D'\napplication-label-zh-CN'E'\napplication-label-zh-CNX:'F'\n",
     "application-label:'A'\napplication-label-zh:'B'\napplication-label-sr-Latn:'C'\n"
     "application-label-zh-cn:'D'\napplication-label-zh-CN'E'\napplication-label-zh-CNX:'F'\n"},
    {"OtherBadgingLines", &kAaptClassicForms,
     "package: name='a.b' versionCode='1' versionName='1.0'\nsdkVersion:'21'\n",
     "package: name='a.b' versionCode='1' versionName='1.0'\nsdkVersion:'21'\n"},
    {"LastLineWithoutLineEndUnchanged", &kAaptClassicForms, "x\nuses-permission: name='a.b'",
     "x\nuses-permission: name='a.b'"},
    {"BinaryUnchangedAapt", &kAaptClassicForms, kBinary, kBinary},
    {"Md5Fingerprint", &kOpensslClassicForms, "md5 Fingerprint=32:1D:85:DD\n", "MD5 Fingerprint=32:1D:85:DD\n"},
    {"Md5FingerprintAfterOtherLines", &kOpensslClassicForms, "subject=CN = x\nmd5 Fingerprint=AB\r\n",
     "subject=CN = x\nMD5 Fingerprint=AB\r\n"},
    {"OtherFingerprints", &kOpensslClassicForms,
     "sha1 Fingerprint=AB\n md5 Fingerprint=AB\nxmd5 Fingerprint=AB\nmd5 fingerprint=AB\n",
     "sha1 Fingerprint=AB\n md5 Fingerprint=AB\nxmd5 Fingerprint=AB\nmd5 fingerprint=AB\n"},
    {"BinaryUnchangedOpenssl", &kOpensslClassicForms, kBinary, kBinary},
    {"Empty", &kOpensslClassicForms, "", ""},
};

class LineFilterTest : public ::testing::TestWithParam<FilterCase> {
 protected:
  // Feeds `input` in chunks of `chunk` bytes (0: all at once).
  std::string Filter(size_t chunk) {
    std::string output;
    // The sink appends whatever the filter passes on, so after Finish the output holds the whole
    // stream.
    LineFilter filter(*GetParam().rule, [&](std::string_view bytes) { output += bytes; });
    const std::string& input = GetParam().input;
    // With chunk 0 the step is the whole input, so Feed is called once; an empty input makes no
    // Feed call, and only Finish runs. For a 10-byte input and chunk 3, the reads start at 0, 3, 6
    // and 9, and substr trims the last one to a single byte.
    for (size_t at = 0; at < input.size(); at += chunk ? chunk : input.size())
      filter.Feed(std::string_view(input).substr(at, chunk ? chunk : input.size()));
    // Finish passes on the tail that the filter still holds; the LastLineWithoutLineEnd row
    // expects that tail to go out unchanged.
    filter.Finish();
    return output;
  }
};

TEST_P(LineFilterTest, RewritesOnlyTheNamedLineForms) {
  // Chunk sizes 1, 2 and 3 cut the named prefixes and the CR LF ends at every point; 23 cuts lines
  // near their middle.
  for (size_t chunk : {0, 1, 2, 3, 7, 23}) EXPECT_EQ(Filter(chunk), GetParam().output) << "chunks of " << chunk;
}

// The test names come from the row names, so those names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, LineFilterTest, ::testing::ValuesIn(kFilterCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A long line that no rule names goes on before its end has arrived.
TEST(LineFilter, PassesOtherLinesOnBeforeTheirEnd) {
  std::string output;
  LineFilter filter(kAaptClassicForms, [&](std::string_view bytes) { output += bytes; });
  // "applic" could still begin a named form, so nothing goes out yet.
  filter.Feed("applic");
  EXPECT_EQ(output, "");
  // Once the line can no longer be a named form, its bytes go out before its line end arrives.
  filter.Feed("ation-icon-160:'res/a.png'");
  EXPECT_EQ(output, "application-icon-160:'res/a.png'");
  // A permission line is held whole until its line end, because the attributes after the name are
  // cut away.
  filter.Feed("\nuses-permission: name='a.b' ma");
  EXPECT_EQ(output, "application-icon-160:'res/a.png'\n");
  filter.Feed("xSdkVersion='18'\n");
  EXPECT_EQ(output, "application-icon-160:'res/a.png'\nuses-permission:'a.b'\n");
}

}  // namespace
