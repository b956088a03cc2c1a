// The permission catalogue as stored in the executable: its bytes, its six escapes outside
// standard JSON, and the properties of its 140 rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "embedded_resources.h"
#include "json_resource.h"
#include "text.h"

using namespace inspector;

namespace {

// Raw catalogue bytes, byte-order mark included; a missing resource throws so that the tests stop.
std::string StoredPermissions() {
  const auto bytes = FindResource("Permissions");
  if (!bytes) throw std::runtime_error("no resource Permissions");
  return std::string(*bytes);
}

// Reads little-endian pairs, low byte first: bytes 7B 00 give u'{'. Each byte is cast to unsigned
// char before the shift so no sign bits spread, and an odd last byte is ignored.
std::vector<char16_t> Utf16Units(const std::string& bytes) {
  std::vector<char16_t> units;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          static_cast<unsigned char>(bytes[i + 1]) << 8));
  return units;
}

// The decoded text with the six backslashes before the full-width quotation marks removed.
std::string WithoutQuoteEscapes(std::string text) {
  // For each of the two marks, every backslash-plus-mark is replaced by the mark alone, since
  // substr(1) drops the backslash.
  for (const char* mark : {"\\“", "\\”"}) text = ReplaceAll(text, mark, std::string_view(mark).substr(1));
  return text;
}

TEST(PermissionsResource, FoundByNameInAnyLetterCase) {
  for (const char* name : {"Permissions", "PERMISSIONS", "permissions"}) {
    const auto bytes = FindResource(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(bytes->size(), 39370u) << name;
  }
}

// 39370 bytes less the 2-byte mark leaves 39368 bytes, which is 19684 UTF-16 units.
TEST(PermissionsResource, StoredForm) {
  const std::string bytes = StoredPermissions();
  ASSERT_EQ(bytes.size(), 39370u);
  EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
  const std::vector<char16_t> units = Utf16Units(bytes.substr(2));
  ASSERT_EQ(units.size(), 19684u);
  EXPECT_EQ(units.front(), u'{');
  EXPECT_EQ(units.back(), u'}') << "nothing after the closing brace";
  // 844 CRs and no LF means the lines end with a lone CR. With no surrogate units, each character
  // is a single unit.
  EXPECT_EQ(std::count(units.begin(), units.end(), u'\r'), 844);
  EXPECT_EQ(std::count(units.begin(), units.end(), u'\n'), 0) << "lone CR line ends";
  EXPECT_EQ(std::count(units.begin(), units.end(), u'\\'), 6);
  EXPECT_EQ(std::count_if(units.begin(), units.end(), [](char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }), 0);

  // Indentation by tabs: whatever opens a line before its first character is tabs only.
  size_t indented = 0;
  // A line starts at unit 0 or right after a CR. j skips its tabs, and the first unit after them
  // must not be a blank. Of the 845 line starts, 843 begin with a tab.
  for (size_t i = 0; i < units.size(); ++i) {
    if (i != 0 && units[i - 1] != u'\r') continue;
    size_t j = i;
    while (j < units.size() && units[j] == u'\t') ++j;
    EXPECT_NE(units[j], u' ') << "line at unit " << i;
    if (j > i) ++indented;
  }
  EXPECT_EQ(indented, 843u);
}

// After decoding to UTF-8, each backslash must be followed by one of the two quotation marks,
// which take three bytes each.
TEST(PermissionsResource, SixEscapesBeforeFullWidthQuotesOnly) {
  const std::string text = DecodeResourceText(StoredPermissions());
  size_t escapes = 0;
  // The count grows once for each backslash found, each search starting one byte past the last.
  for (size_t at = text.find('\\'); at != std::string::npos; at = text.find('\\', at + 1), ++escapes) {
    const std::string_view next = std::string_view(text).substr(at + 1, 3);
    EXPECT_TRUE(next == "“" || next == "”") << "at byte " << at;
  }
  EXPECT_EQ(escapes, 6u);
  // A strict parser rejects the catalogue; without those six backslashes it is standard JSON.
  EXPECT_FALSE(nlohmann::json::accept(text));
  const nlohmann::json strict = nlohmann::json::parse(WithoutQuoteEscapes(text));
  EXPECT_EQ(ReadJsonResource("Permissions"), strict);

  // The marks stand in exactly the three strings that carry them, in pairs.
  std::vector<std::string> marked;
  // In each row's Title and Memo, a string holding either mark must hold both, and it is recorded
  // as "Key member".
  for (const auto& row : strict.at("PermissList"))
    for (const char* member : {"Title", "Memo"}) {
      const std::string value = row.at(member).get<std::string>();
      if (value.find("“") != std::string::npos || value.find("”") != std::string::npos) {
        EXPECT_NE(value.find("“"), std::string::npos);
        EXPECT_NE(value.find("”"), std::string::npos);
        marked.push_back(row.at("Key").get<std::string>() + " " + member);
      }
    }
  EXPECT_EQ(marked, (std::vector<std::string>{"android.permission.READ_SYNC_SETTINGS Memo",
                                              "android.permission.WRITE_APN_SETTINGS Title",
                                              "android.permission.WRITE_SYNC_SETTINGS Memo"}));
}

// The catalogue is parsed in stored order: a single member, PermissList, with 140 rows, each
// having exactly Key, Title, Memo and Level in that order.
TEST(PermissionsResource, RowsInStoredOrder) {
  const auto document =
      nlohmann::ordered_json::parse(WithoutQuoteEscapes(DecodeResourceText(StoredPermissions())));
  ASSERT_EQ(document.size(), 1u);
  const auto& rows = document.at("PermissList");
  ASSERT_EQ(rows.size(), 140u);

  // Keys are stored lowercased, so two keys differing only in case fail the insert. Level counts
  // 85 + 43 + 12 = 140 cover every row, and rows without the prefix are listed by 1-based number.
  std::set<std::string> lowerKeys;
  std::map<int, int> levels;
  std::vector<size_t> withoutPrefix;
  std::vector<std::string> lastParts;
  for (size_t i = 0; i < rows.size(); ++i) {
    std::vector<std::string> members;
    for (const auto& item : rows[i].items()) members.push_back(item.key());
    ASSERT_EQ(members, (std::vector<std::string>{"Key", "Title", "Memo", "Level"})) << "row " << i + 1;
    const std::string key = rows[i].at("Key").get<std::string>();
    EXPECT_TRUE(rows[i].at("Title").is_string());
    EXPECT_FALSE(rows[i].at("Memo").get<std::string>().empty()) << key;
    ASSERT_TRUE(rows[i].at("Level").is_number_integer()) << key;
    ++levels[rows[i].at("Level").get<int>()];
    EXPECT_TRUE(lowerKeys.insert(AsciiLower(key)).second) << "key twice: " << key;
    if (!key.starts_with("android.permission.")) withoutPrefix.push_back(i + 1);
    // The text after the last dot; if a key had no dot, npos + 1 wraps to 0 and the whole key is
    // taken.
    lastParts.push_back(key.substr(key.rfind('.') + 1));
  }
  EXPECT_EQ(levels, (std::map<int, int>{{0, 85}, {1, 43}, {2, 12}}));
  EXPECT_EQ(withoutPrefix, (std::vector<size_t>{110, 138}));
  EXPECT_EQ(rows[109].at("Key"), "android.intent.category.MASTER_CLEAR.permission.C2D_MESSAGE");
  EXPECT_EQ(rows[137].at("Key"), "com.android.browser.permission.WRITE_HISTORY_BOOKMARKS");
  // Two ascending runs, rows 1 to 95 and 96 to 140, each key sorted by its last part.
  EXPECT_TRUE(std::is_sorted(lastParts.begin(), lastParts.begin() + 95));
  EXPECT_TRUE(std::is_sorted(lastParts.begin() + 95, lastParts.end()));
  EXPECT_GT(lastParts[94], lastParts[95]);
}

// The catalogue goes through the lenient reader, so the six escaped marks are already plain marks
// here.
TEST(PermissionsResource, StoredTexts) {
  const nlohmann::json catalogue = ReadJsonResource("Permissions");
  std::map<std::string, nlohmann::json> byKey;
  std::multimap<std::string, std::string> keysByTitle;
  for (const auto& row : catalogue.at("PermissList")) {
    // The first 19 characters, the length of "android.permission.", are cut off every key,
    // including the two keys without that prefix; the cases below use only prefixed keys.
    byKey[row.at("Key").get<std::string>().substr(std::string("android.permission.").size())] = row;
    keysByTitle.emplace(row.at("Title").get<std::string>(), row.at("Key").get<std::string>());
  }
  struct Texts {
    const char* key;
    const char* title;
    const char* memo;  // nullptr: not checked
  };
  // A case with a null memo checks only the title.
  const Texts cases[] = {
      {"ACCESS_CHECKIN_PROPERTIES", "访问检入属性", "允许对检入服务上传的属性进行读/写访问。普通应用程序不能使用此权限。"},
      {"BRICK", "永久停用手机", "允许应用程序永久停用整个手机，这非常危险。"},
      {"INTERNET", "访问网络", "允许程序访问网络."},
      {"READ_SYNC_SETTINGS", "读取同步设置", "允许应用程序读取同步设置，例如是否为“联系人”启用同步。"},
      {"WRITE_APN_SETTINGS", "写入“接入点名称”设置", "允许应用程序修改 APN 设置，例如任何 APN 的代理和端口。"},
      {"WRITE_SYNC_SETTINGS", "写入同步设置", "允许应用程序修改同步设置，例如是否为“联系人”启用同步。"},
      {"ACCESS_SURFACE_FLINGER", "访问 SurfaceFlinger", nullptr},
      {"ACCESS_FINE_LOCATION", "精准的(GPS)位置", nullptr},
      {"WRITE_EXTERNAL_STORAGE", "修改/删除SD卡中的内容", nullptr},
      {"WRITE_USER_DICTIONARY", "写入用户定义的词典", nullptr},
  };
  for (const Texts& c : cases) {
    ASSERT_TRUE(byKey.count(c.key)) << c.key;
    EXPECT_EQ(byKey[c.key].at("Title"), c.title) << c.key;
    if (c.memo) {
      EXPECT_EQ(byKey[c.key].at("Memo"), c.memo) << c.key;
    }
  }
  // One title is shared, by two rows.
  for (auto it = keysByTitle.begin(); it != keysByTitle.end(); it = keysByTitle.upper_bound(it->first))
    if (keysByTitle.count(it->first) > 1) {
      EXPECT_EQ(it->first, "作为帐户身份验证程序");
      EXPECT_EQ(keysByTitle.count(it->first), 2u);
    }
  // The 140 titles minus one must equal the number of distinct titles, so exactly one title is
  // repeated, and only once.
  EXPECT_EQ(keysByTitle.size() - 1, [&] {
    std::set<std::string> titles;
    for (const auto& [title, key] : keysByTitle) titles.insert(title);
    return titles.size();
  }());
}

}  // namespace
