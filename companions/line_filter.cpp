// LineFilter: holds back only the lines that may be rewritten, so that long lines and binary
// output pass through without being buffered.
#include "line_filter.h"

#include <utility>

LineFilter::LineFilter(const LineRule& rule, Output output) : rule_(rule), output_(std::move(output)) {}

// True while `start` can still become a line with one of the prefixes: a start shorter than a
// prefix must begin that prefix, a longer one must begin with it; so "uses-" keeps the line held
// while "usex" lets it go.
bool LineFilter::MayStartWithPrefix(std::string_view start) const {
  for (std::string_view prefix : rule_.prefixes) {
    if (start.size() <= prefix.size() ? prefix.starts_with(start) : start.starts_with(prefix)) return true;
  }
  return false;
}

void LineFilter::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const size_t newline = bytes.find('\n');
    const size_t count = newline == std::string_view::npos ? bytes.size() : newline + 1;
    const std::string_view part = bytes.substr(0, count);
    bytes.remove_prefix(count);
    // A line already ruled out goes straight on, chunk by chunk, until the chunk that holds its
    // newline; the next line is then held again.
    if (passing_) {
      output_(part);
      passing_ = newline == std::string_view::npos;
      continue;
    }
    held_.append(part);
    if (newline != std::string_view::npos) {
      EndHeldLine();
    } else if (!MayStartWithPrefix(held_)) {
      output_(held_);
      held_.clear();
      passing_ = true;
    }
  }
}

void LineFilter::EndHeldLine() {
  // Only called once held_ ends in '\n'; the rule sees the line without its LF or CR LF, which is
  // appended back unchanged.
  const size_t endLength = held_.size() >= 2 && held_[held_.size() - 2] == '\r' ? 2 : 1;
  std::string line = held_.substr(0, held_.size() - endLength);
  if (MayStartWithPrefix(line)) rule_.rewrite(line);
  line.append(held_, held_.size() - endLength, endLength);
  output_(line);
  held_.clear();
}

void LineFilter::Finish() {
  if (!held_.empty()) output_(held_);
  held_.clear();
  passing_ = false;
}
