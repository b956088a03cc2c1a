// A streaming line rewriter for the companion adapters: passes a tool's output on as it
// arrives and rewrites only whole lines that a rule names, every other byte unchanged.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines one adapter rewrites.
struct LineRule {
  // A line is held back and offered to `rewrite` only when it starts with one of these; the
  // bytes of any other line go straight on.
  std::vector<std::string_view> prefixes;
  // Rewrites `line` (without its line end, LF or CR LF) in place when it has the form the rule
  // names, else leaves it as it is.
  void (*rewrite)(std::string& line);
};

class LineFilter {
 public:
  using Output = std::function<void(std::string_view bytes)>;

  LineFilter(const LineRule& rule, Output output);

  // Takes the next bytes of the stream.
  void Feed(std::string_view bytes);
  // Ends the stream: a last line without line end is passed on unchanged.
  void Finish();

 private:
  bool MayStartWithPrefix(std::string_view start) const;
  void EndHeldLine();

  const LineRule& rule_;
  Output output_;
  std::string held_;     // the start of the current line while it may still be one to rewrite
  bool passing_ = false; // the current line is none to rewrite: its bytes go straight on
};
