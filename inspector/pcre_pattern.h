// A compiled PCRE2 pattern with the regular-expression options the inspector reads aapt's output
// with, and the repeated search over one subject.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace inspector {

class TPcrePattern {
 public:
  // Compiles `pattern` (UTF-8) once: UTF-8 mode, case-sensitive, every line-break sequence
  // (CR, LF, CR LF and the other Unicode line ends) ends a line, "." matches no line break.
  // Throws EAppError with the library's message when the pattern does not compile.
  explicit TPcrePattern(std::string_view pattern);
  ~TPcrePattern();
  TPcrePattern(const TPcrePattern&) = delete;
  TPcrePattern& operator=(const TPcrePattern&) = delete;

  // Capture group `group` of every match in `subject` (UTF-8), in order: the first search starts
  // at the beginning, each further one where the previous match ended, and an empty match is
  // never taken. A group that took no part in a match gives an empty text. A subject that is not
  // valid UTF-8 gives no matches.
  std::vector<std::string> GroupOfEachMatch(std::string_view subject, int group) const;

 private:
  pcre2_real_code_8* code_;
};

}  // namespace inspector
