// Text helpers shared by both programs.
#include "text.h"

#include <cstring>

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
  const size_t dot = path.find_last_of(std::string(separators) + ".");
  if (dot == std::string_view::npos || path[dot] != '.') return {};
  return std::string(path.substr(dot));
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with) {
  if (what.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at; (at = text.find(what, from)) != std::string_view::npos; from = at + what.size()) {
    out.append(text.substr(from, at - from));
    out.append(with);
  }
  out.append(text.substr(from));
  return out;
}

void AppendCodePoint(std::string& text, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xF0 | c >> 18);
    text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {
// Length of the well-formed UTF-8 sequence at s[0..n), or 0 when it is malformed.
size_t SequenceLength(const unsigned char* s, size_t n) {
  const unsigned char c = s[0];
  size_t length;
  unsigned lowest, highest = 0xBF;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) { length = 2; lowest = 0x80; }
  else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    lowest = c == 0xE0 ? 0xA0 : 0x80;
    if (c == 0xED) highest = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    lowest = c == 0xF0 ? 0x90 : 0x80;
    if (c == 0xF4) highest = 0x8F;
  } else return 0;
  if (n < length || s[1] < lowest || s[1] > highest) return 0;
  for (size_t i = 2; i < length; ++i)
    if (s[i] < 0x80 || s[i] > 0xBF) return 0;
  return length;
}
}  // namespace

void AppendUtf8(std::string& text, const char* chunk) {
  const auto* s = reinterpret_cast<const unsigned char*>(chunk);
  const size_t n = std::strlen(chunk);
  for (size_t i = 0; i < n;) {
    const size_t length = SequenceLength(s + i, n - i);
    if (length == 0) {
      text.append("\xEF\xBF\xBD");
      ++i;
    } else {
      text.append(chunk + i, length);
      i += length;
    }
  }
}
