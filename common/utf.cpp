// The conversions into UTF-8.
#include "utf.h"

#include <cstring>

void AppendCodePoint(std::string& text, char32_t c) {
  // Surrogates and values past U+10FFFF are replaced first, so the branches below only ever encode
  // scalars of at most four bytes.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    // The high bits go into the lead byte and six bits into each continuation byte: U+00E9 gives
    // 0xC3 0xA9.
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

size_t AppendUtf16Unit(std::string& text, char32_t unit, char32_t next) {
  if (unit >= 0xD800 && unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
    // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
    AppendCodePoint(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
    return 2;
  }
  AppendCodePoint(text, unit);
  return 1;
}

namespace {
// Length of the well-formed UTF-8 sequence at s[0..n), or 0 when it is malformed.
size_t SequenceLength(const unsigned char* s, size_t n) {
  const unsigned char c = s[0];
  size_t length;
  unsigned lowest, highest = 0xBF;
  if (c < 0x80) return 1;
  // Leads 0xC0 and 0xC1 could only start overlong forms, and leads from 0xF5 up would pass
  // U+10FFFF, so both fall to the malformed case.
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
  // The second byte's bounds reject overlong forms after 0xE0 and 0xF0, surrogates after 0xED and
  // values past U+10FFFF after 0xF4; a sequence cut short by the end is malformed too.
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
    // Each byte that starts no valid sequence becomes one U+FFFD, and decoding resumes at the next
    // byte: a lone "\xE2\x82" gives two replacement characters.
    if (length == 0) {
      text.append("\xEF\xBF\xBD");
      ++i;
    } else {
      text.append(chunk + i, length);
      i += length;
    }
  }
}
