// Text helpers shared by both programs.
#include "text.h"

// Bytes are compared as unsigned, so UTF-8 bytes above 0x7F are never trimmed: "\t ab\r\n" gives
// "ab".
std::string Trim(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
  return std::string(text.substr(begin, end - begin));
}

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string ExtractExtension(std::string_view path, std::string_view separators) {
  // Searching for the separators and "." together finds the last of either; when that is a
  // separator, the last component has no dot: "a.b\c" with "\" gives "", "x.tar.gz" gives ".gz".
  const size_t dot = path.find_last_of(std::string(separators) + ".");
  if (dot == std::string_view::npos || path[dot] != '.') return {};
  return std::string(path.substr(dot));
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  // An empty `what` would be found at every position without advancing, so the text comes back
  // unchanged.
  if (what.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  // Each search resumes past the previous match, so matches never overlap and inserted text is
  // never searched: "aaa" with "aa" replaced by "b" gives "ba".
  for (size_t at; (at = text.find(what, from)) != std::string_view::npos; from = at + what.size()) {
    out.append(text.substr(from, at - from));
    out.append(with);
  }
  out.append(text.substr(from));
  return out;
}
