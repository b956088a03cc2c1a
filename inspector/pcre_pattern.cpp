// TPcrePattern on PCRE2's 8-bit library.
#include "pcre_pattern.h"

// Must be defined before pcre2.h so the unsuffixed names resolve to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "app_error.h"

#include <memory>

namespace inspector {

namespace {

// Deleters that let unique_ptr free the compile context and the match data on every path, throws
// included.
struct ContextFree {
  void operator()(pcre2_compile_context* context) const { pcre2_compile_context_free(context); }
};
struct MatchDataFree {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

std::string ErrorText(int errorCode) {
  PCRE2_UCHAR buffer[256];
  // A negative length means the library has no message for the code, so the bare number is
  // reported instead.
  const int length = pcre2_get_error_message(errorCode, buffer, sizeof buffer);
  return length < 0 ? "PCRE2 error " + std::to_string(errorCode) : std::string(reinterpret_cast<char*>(buffer), length);
}

}  // namespace

TPcrePattern::TPcrePattern(std::string_view pattern) {
  std::unique_ptr<pcre2_compile_context, ContextFree> context(pcre2_compile_context_create(nullptr));
  if (!context) throw EAppError("Out of memory");
  pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF, &errorCode,
                        &errorOffset, context.get());
  if (!code_) throw EAppError(ErrorText(errorCode) + " at offset " + std::to_string(errorOffset));
}

TPcrePattern::~TPcrePattern() { pcre2_code_free(code_); }

std::vector<std::string> TPcrePattern::GroupOfEachMatch(std::string_view subject, int group) const {
  std::vector<std::string> groups;
  // Sized from the pattern, so the ovector holds a pair for every capture group.
  std::unique_ptr<pcre2_match_data, MatchDataFree> match(pcre2_match_data_create_from_pattern(code_, nullptr));
  if (!match) throw EAppError("Out of memory");
  const auto* text = reinterpret_cast<PCRE2_SPTR>(subject.data());
  // The first search checks the subject's UTF-8; the later ones need not do it again.
  uint32_t options = PCRE2_NOTEMPTY;
  // Each match taken is non-empty and starts at or after start, so start grows every round. For
  // example, pattern a on "ab" matches 0..1, then the search from 1 fails and the loop ends.
  for (PCRE2_SIZE start = 0; start <= subject.size();) {
    // A negative result means no match or an error, such as invalid UTF-8, and ends the search.
    if (pcre2_match(code_, text, subject.size(), start, options, match.get(), nullptr) < 0) break;
    options |= PCRE2_NO_UTF_CHECK;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.get());
    const auto index = static_cast<uint32_t>(group);
    // The group must be non-negative and below the ovector's pair count before its offsets are
    // read.
    if (group >= 0 && index < pcre2_get_ovector_count(match.get()) && ovector[2 * index] != PCRE2_UNSET)
      groups.emplace_back(subject.substr(ovector[2 * index], ovector[2 * index + 1] - ovector[2 * index]));
    else
      groups.emplace_back();
    start = ovector[1];
  }
  return groups;
}

}  // namespace inspector
