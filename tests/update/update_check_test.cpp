// The update check on completed pages, and the two links.
#include "app_error.h"
#include "recording_user.h"
#include "site_addresses.h"
#include "update_check.h"

#include <gtest/gtest.h>

using namespace inspector;

namespace {

// The cases compare their tag numbers with 3300 for this page: 3301 and $FFF (4095) are offered,
// while 3300 and 0999 are not.
constexpr const char* kPage = "http://www.pravina.example/tongji.html?3300";

struct PageCase {
  const char* name;
  const char* url;
  const char* text;
  bool offers;
};

// Lets GoogleTest print a failing case by its name rather than as raw bytes.
void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

class UpdateCheck : public ::testing::TestWithParam<PageCase> {};

TEST_P(UpdateCheck, OffersExactlyWhenTheTagNamesANewerVersion) {
  RecordingUser user;
  // A case may show at most one box, and shows none when the url lacks the domain or the tag is
  // not newer.
  WebBrowser1DocumentComplete(GetParam().url, GetParam().text);
  if (!GetParam().offers) {
    EXPECT_TRUE(user.boxes.empty());
    return;
  }
  ASSERT_EQ(user.boxes.size(), 1u);
  EXPECT_EQ(user.boxes[0].text, "发现新版本，请访问官方获取最新版！");
  EXPECT_EQ(user.boxes[0].caption, "升级提示");
  EXPECT_EQ(user.boxes[0].icon, plat::MsgIcon::Information);
  EXPECT_EQ(user.boxes[0].buttons, plat::MsgButtons::OkCancel);
  EXPECT_EQ(user.boxes[0].owner, plat::MsgOwner::None);
}

// The last argument names each instantiation after its case, for example Pages/UpdateCheck.Newer.
// FirstTagCounts shows that only the first "ver:" tag is read. BlankBeforeTheNumber shows that the
// blank is taken into the number, per its " 340".
INSTANTIATE_TEST_SUITE_P(Pages, UpdateCheck, ::testing::Values(
    PageCase{"Newer", kPage, "<html>ver:3301</html>", true},
    PageCase{"Same", kPage, "<html>ver:3300</html>", false},
    PageCase{"Older", kPage, "<html>ver:0999</html>", false},
    PageCase{"BlankBeforeTheNumber", kPage, "ver: 3400", false},  // " 340"
    PageCase{"CapitalTag", kPage, "VER:9999", false},
    PageCase{"FirstTagCounts", kPage, "ver:3000 ver:9999", false},
    PageCase{"FirstTagCountsNewer", kPage, "ver:9999 ver:3000", true},
    PageCase{"HexadecimalNumber", kPage, "ver:$FFF", true},  // 4095
    PageCase{"UrlWithoutTheDomain", "http://127.0.0.1/tongji.html", "ver:9999", false},
    PageCase{"UrlBeginningWithTheDomain", "pravina.example/x", "ver:9999", false},
    PageCase{"DomainInAnyCase", "http://WWW.PRAVINA.EXAMPLE/", "ver:9999", true},
    PageCase{"NoTag", kPage, "<html></html>", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateCheckAnswer, OkOpensTheDownloadPageCancelNothing) {
  RecordingUser user;
  // Answers are taken in order. The first check gets Cancel and opens nothing, and the second gets
  // Ok and opens the download page.
  user.answers = {plat::MsgResult::Cancel, plat::MsgResult::Ok};
  WebBrowser1DocumentComplete(kPage, "ver:3301");
  EXPECT_TRUE(user.opened.empty());
  WebBrowser1DocumentComplete(kPage, "ver:3301");
  EXPECT_EQ(user.opened, std::vector<std::string>{"https://www.pravina.example/?3302"});
}

TEST(UpdateCheckAnswer, CharactersThatAreNoNumberGiveTheConversionError) {
  // Text after the tag that is no number throws EAppError before any box appears. The message
  // quotes the text that was read in doubled quotes, and it stays empty for a bare tag.
  struct Case { const char* text; const char* message; } cases[] = {
      {"ver:33a1", "''33a1'' is not a valid integer value"},
      {"ver:", "'''' is not a valid integer value"},
      {"ver:名称ab!", "''名称ab'' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    RecordingUser user;
    try {
      WebBrowser1DocumentComplete(kPage, c.text);
      ADD_FAILURE() << c.text;
    } catch (const EAppError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
    // A fresh RecordingUser for each case keeps boxes from one case out of the next.
    EXPECT_TRUE(user.boxes.empty());
  }
}

// Both links open their address directly, without showing a box.
TEST(Links, OpenTheHomeAndMicroblogPages) {
  RecordingUser user;
  MlURLButton1Click();
  Image2Click();
  EXPECT_EQ(user.opened, (std::vector<std::string>{"http://www.pravina.example/?3301", "https://microblog.example/pravina"}));
}

}  // namespace
