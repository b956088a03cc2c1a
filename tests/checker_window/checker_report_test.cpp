// The report text rules apart from the window: an entry as a new last line, and the file's
// bytes with CR LF after every line, whatever line ends the text holds.
#include "checker_handlers.h"

#include <gtest/gtest.h>

using namespace checker;

namespace {

TEST(AddReportLine, AddsANewLastLine) {
  const struct {
    const char* name;
    std::string report, entry, result;
  } cases[] = {
      {"empty report", "", "path", "path\n"},
      {"report ending with a line break", "a\n", "path", "a\npath\n"},
      {"typed text without a line break at its end", "a\ntyped", "path", "a\ntyped\npath"},
      {"empty entry", "a\n", "", "a\n\n"},
      {"entry with a line end of its own", "a\n", "F\n", "a\nF\n\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddReportLine(c.report, c.entry), c.result) << c.name;
  EXPECT_EQ(std::string(kReportSeparator), std::string(90, '-'));
}

TEST(ReportFileBytes, EveryLineEndsWithCrLf) {
  const struct {
    const char* name;
    std::string report, bytes;
  } cases[] = {
      {"empty", "", ""},
      {"lines with breaks", "a\n\nb\n", "a\r\n\r\nb\r\n"},
      {"last line without a break", "a\nb", "a\r\nb\r\n"},
      {"CR LF and lone CR", "a\r\nb\rc\n", "a\r\nb\r\nc\r\n"},
      {"blanks kept", " a \t\n", " a \t\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReportFileBytes(c.report), c.bytes) << c.name;
}

}  // namespace
