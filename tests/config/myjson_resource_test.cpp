// The configuration document as stored in the executable, byte by byte, and the lists that the
// start-up check and the association read from it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "configuration.h"
#include "embedded_resources.h"
#include "json_resource.h"

using namespace inspector;

namespace {

// Resource bytes, copied as stored; a missing resource throws, so the tests stop instead of
// comparing against nothing.
std::string StoredMyjson() {
  const auto bytes = FindResource("myjson");
  if (!bytes) throw std::runtime_error("no resource myjson");
  return std::string(*bytes);
}

// The text is split only at CR LF pairs, and what follows the last pair is one more element:
// "a\r\nb" gives {"a", "b"} and "a\r\n" gives {"a", ""}. n pairs therefore always give n + 1
// elements.
std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
    lines.push_back(text.substr(start, at - start));
  lines.push_back(text.substr(start));
  return lines;
}

// The names differ only in letter case; a longer name and a prefix of the name are not found.
TEST(MyjsonResource, FoundByNameInAnyLetterCase) {
  for (const char* name : {"myjson", "MYJSON", "MyJson"}) {
    const auto bytes = FindResource(name);
    ASSERT_TRUE(bytes) << name;
    EXPECT_EQ(*bytes, StoredMyjson()) << name;
  }
  EXPECT_FALSE(FindResource("myjson2"));
  EXPECT_FALSE(FindResource("myjso"));
}

TEST(MyjsonResource, StoredForm) {
  const std::string text = StoredMyjson();
  EXPECT_EQ(text.front(), '{') << "no byte-order mark";
  EXPECT_EQ(text.back(), '}') << "nothing after the closing brace";
  EXPECT_GT(text.size(), 2500u);
  EXPECT_LT(text.size(), 3600u);
  for (const char c : text) ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << "ASCII only";

  const std::vector<std::string> lines = CrLfLines(text);
  // One element more than the number of CR LF pairs, so this asserts exactly 139 pairs.
  EXPECT_EQ(lines.size() - 1, 139u) << "CR LF line ends";
  size_t indented = 0;
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "lone CR or LF in: " << line;
    // On a line that is blank or all whitespace, body is npos, so substr covers the whole line and
    // still must hold no space; npos is also greater than 0, so such lines count as indented.
    const size_t body = line.find_first_not_of("\t ");
    EXPECT_EQ(line.substr(0, body).find(' '), std::string::npos) << "indented by tabs: " << line;
    if (body > 0) ++indented;
  }
  EXPECT_GT(indented, 130u);

  // The colon after API_Level has no blank after it in exactly the rows of levels 10, 13 and 18.
  const std::regex apiLevel("\"API_Level\":( ?)(\\d+),");
  std::vector<int> withoutBlank;
  int rows = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), apiLevel); it != std::sregex_iterator(); ++it) {
    ++rows;
    if ((*it)[1].length() == 0) withoutBlank.push_back(std::stoi((*it)[2]));
  }
  EXPECT_EQ(rows, 27);
  EXPECT_EQ(withoutBlank, (std::vector<int>{10, 13, 18}));

  // Standard JSON throughout: each backslash of a version text is written as the pair "\\".
  EXPECT_EQ(text.find("\\\\\\"), std::string::npos);
  std::string withoutPairs = text;
  size_t pairs = 0;
  // Each pass removes the first "\\" pair and counts it. Once none remain, no single backslash may
  // be left, so every backslash belongs to a pair, and there are 9 pairs.
  for (size_t at; (at = withoutPairs.find("\\\\")) != std::string::npos; ++pairs) withoutPairs.erase(at, 2);
  EXPECT_EQ(withoutPairs.find('\\'), std::string::npos);
  EXPECT_EQ(pairs, 9u);
}

TEST(MyjsonResource, StrictJsonWithItsMembersInOrder) {
  // ordered_json keeps members in the order they are stored, so the order can be compared; a plain
  // json would sort the keys.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(StoredMyjson());
  std::vector<std::string> members;
  for (const auto& item : document.items()) members.push_back(item.key());
  EXPECT_EQ(members, (std::vector<std::string>{"Assistant_List", "SelfFile_List", "Android_Platform"}));

  const auto& platforms = document.at("Android_Platform");
  ASSERT_EQ(platforms.size(), 27u);
  for (size_t i = 0; i < platforms.size(); ++i) {
    std::vector<std::string> rowMembers;
    for (const auto& item : platforms[i].items()) rowMembers.push_back(item.key());
    EXPECT_EQ(rowMembers, (std::vector<std::string>{"Platform_Version", "API_Level", "VERSION_CODE"})) << "row " << i;
    EXPECT_TRUE(platforms[i].at("API_Level").is_number_integer());
    // Row i holds level i + 1, so the levels run 1 to 27 with no gap.
    EXPECT_EQ(platforms[i].at("API_Level").get<int>(), static_cast<int>(i) + 1) << "levels ascending";
  }
  // The reading steps give the same content as the strict parse.
  EXPECT_EQ(ReadJsonResource("myjson"), nlohmann::json::parse(StoredMyjson()));
}

TEST(Configuration, SelfFileList) {
  EXPECT_EQ(SelfFileList(), (std::vector<std::string>{"7z.dll", "aapt.exe", "openssl.exe"}));
}

TEST(Configuration, AssistantList) {
  const std::vector<std::string> expected = {
      "360apk",         "wandoujia",          "Wandoujia2.file",
      "bds2.file",      "APK Installer",      "Product91V3",
      "Product91V5.apk", "QQApkInstaller",    "TencentAndroidAssistant",
      "ApkFile",        "AssetPackaging",     "ZhuoDS.file",
      "shoujikong.apk", "shoujizhushou.apk",  "AliAPK",
      "ShuameApkTool",  "lenovoApk",          "SogouMiniTool.file",
      "Wondershare.APKInstaller", "Dangle.Android", ".apkHisuite",
      "installer.example.apk", "android123.apk", "MoloApkInstaller",
      "norvik",         "Zhushou.file",       "vivoAPKFile",
  };
  EXPECT_EQ(AssistantList(), expected);
}

}  // namespace
