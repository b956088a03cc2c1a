// ShowPermissions: the lines the permission list gets for the permission lines of a badging text.
#include "permissions.h"

#include <gtest/gtest.h>

#include "recording_form.h"

using namespace inspector;

namespace {

// One table row: `name` becomes the test's name, `badging` is the aapt text handed to
// ShowPermissions, and `lines` is the exact list expected afterwards, in order and with repeats
// kept.
struct PermissionCase {
  const char* name;
  std::string badging;
  std::vector<std::string> lines;
};

// gtest prints a failing parameter through this, so a failure names the case instead of dumping
// its whole badging text with its line ends.
void PrintTo(const PermissionCase& c, std::ostream* os) { *os << c.name; }

// Lines around the permissions as aapt prints them for a package.
const std::string kHead =
    "package: name='com.example.app' versionCode='3' versionName='1.2'\n"
    "sdkVersion:'9'\n"
    "targetSdkVersion:'19'\n";
// These lines after the permissions also carry quoted values, so every case built with kHead and
// kTail shows that such lines add nothing to the list.
const std::string kTail =
    "application-label:'Example'\n"
    "launchable-activity: name='com.example.app.Main'  label='Example' icon=''\n"
    "supports-screens: 'small' 'normal' 'large'\n";

// The rows expect the name after "android.permission." to match in any case, but the prefix only
// as written. Each matching line adds one entry, even a repeated one. CR LF, a lone CR and a
// missing final line end all close a line. A name= form, extra quoted text, another prefix,
// another line key or an unknown name adds nothing.
const PermissionCase kCases[] = {
    {"One", kHead + "uses-permission:'android.permission.INTERNET'\n" + kTail, {"-访问网络"}},
    {"NameInLowerCase", kHead + "uses-permission:'android.permission.internet'\n" + kTail, {"-访问网络"}},
    {"NameInMixedCase", kHead + "uses-permission:'android.permission.Read_Sms'\n" + kTail, {"-读取短信或彩信"}},
    {"Twice",
     kHead + "uses-permission:'android.permission.INTERNET'\nuses-permission:'android.permission.INTERNET'\n" + kTail,
     {"-访问网络", "-访问网络"}},
    {"InOrderOfTheLines",
     kHead + "uses-permission:'android.permission.CAMERA'\nuses-permission:'android.permission.INTERNET'\n" + kTail,
     {"-拍照", "-访问网络"}},
    {"TitleWithFullWidthQuotes", kHead + "uses-permission:'android.permission.WRITE_APN_SETTINGS'\n" + kTail,
     {"-写入“接入点名称”设置"}},
    {"TitleWithBlank", kHead + "uses-permission:'android.permission.ACCESS_SURFACE_FLINGER'\n" + kTail,
     {"-访问 SurfaceFlinger"}},
    {"SharedTitle",
     kHead + "uses-permission:'android.permission.ACCOUNT_MANAGER'\n"
             "uses-permission:'android.permission.AUTHENTICATE_ACCOUNTS'\n" + kTail,
     {"-作为帐户身份验证程序", "-作为帐户身份验证程序"}},
    {"LastRow", kHead + "uses-permission:'android.permission.WRITE_USER_DICTIONARY'\n" + kTail,
     {"-写入用户定义的词典"}},
    {"CrLfLineEnds",
     "sdkVersion:'9'\r\nuses-permission:'android.permission.CAMERA'\r\n"
     "uses-permission:'android.permission.INTERNET'\r\napplication-label:'Example'\r\n",
     {"-拍照", "-访问网络"}},
    {"LoneCrLineEnds",
     "uses-permission:'android.permission.CAMERA'\ruses-permission:'android.permission.INTERNET'\r"
     "application-label:'Example'\r",
     {"-拍照", "-访问网络"}},
    {"AtTheVeryEndWithoutLineEnd", "uses-permission:'android.permission.VIBRATE'", {"-控制振动器"}},
    {"NameAttributeForm", kHead + "uses-permission: name='android.permission.INTERNET'\n" + kTail, {}},
    {"NoSuchRow", kHead + "uses-permission:'android.permission.FOO'\n" + kTail, {}},
    {"OtherPrefix", kHead + "uses-permission:'com.android.browser.permission.WRITE_HISTORY_BOOKMARKS'\n" + kTail, {}},
    {"FullKeyRowNeverMatches", kHead + "uses-permission:'android.permission.C2D_MESSAGE'\n" + kTail, {}},
    {"PrefixIsCaseSensitive", kHead + "uses-permission:'Android.Permission.INTERNET'\n" + kTail, {}},
    {"MoreQuotedTextOnTheLine",
     kHead + "uses-permission:'android.permission.INTERNET' maxSdkVersion:'18'\n" + kTail, {}},
    {"OtherPermissionLines",
     kHead + "uses-permission-sdk-23:'android.permission.CAMERA'\n"
             "uses-implied-permission:'android.permission.INTERNET','targetSdkVersion < 4'\n"
             "permission:'android.permission.VIBRATE'\n" + kTail,
     {}},
    {"NoPermissionLine", kHead + kTail, {}},
    {"EmptyText", "", {}},
};

class ShowPermissionsCases : public testing::TestWithParam<PermissionCase> {};

TEST_P(ShowPermissionsCases, PermissionList) {
  const PermissionCase& c = GetParam();
  RecordingForm form;
  // The list is filled first, so every expectation also proves that ShowPermissions replaces an
  // earlier package's lines; an empty expected list then means cleared, not left alone.
  form.permissions = {"-line of an earlier package"};
  ShowPermissions(form, c.badging);
  EXPECT_EQ(form.permissions, c.lines);
}

// gtest accepts only letters, digits and underscores in a parameter name, and each name must be
// unique, which every name in kCases keeps.
INSTANTIATE_TEST_SUITE_P(Badging, ShowPermissionsCases, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PermissionCase>& info) { return info.param.name; });

}  // namespace
