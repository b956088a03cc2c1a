// Text written "in the ANSI code page": the locale's character set, unmappable characters as "?".
#include "ansi_codepage.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

class LocaleScope {
 public:
  explicit LocaleScope(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    ok = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~LocaleScope() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  bool ok;

 private:
  std::string saved_;
};

TEST(AnsiCodePage, Utf8LocaleKeepsTheText) {
  LocaleScope scope("C.UTF-8");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage("路径 /a.apk\r\n"), "路径 /a.apk\r\n");
}

TEST(AnsiCodePage, AsciiLocaleTurnsEachUnmappableCharacterIntoOneQuestionMark) {
  LocaleScope scope("C");
  ASSERT_TRUE(scope.ok);
  EXPECT_EQ(plat::ToAnsiCodePage("a路径b\r\n"), "a??b\r\n");
}

}  // namespace
