// StrToInt, reading the text digit by digit.
#include "str_to_int.h"

#include <cstdint>
#include <optional>

#include "app_error.h"

namespace inspector {

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return std::nullopt;
}

// Only leading spaces are skipped; any other character, trailing spaces included, rejects the
// text.
std::optional<int32_t> Convert(const std::string& text) {
  size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  // An empty text or a lone sign has no digits.
  if (at == text.size()) return std::nullopt;

  // The hex prefixes are $, x, X, 0x and 0X; the 0 form skips two characters.
  const bool hex = text[at] == '$' || text[at] == 'x' || text[at] == 'X' ||
                   (text[at] == '0' && at + 1 < text.size() && (text[at + 1] == 'x' || text[at + 1] == 'X'));
  if (hex) {
    at += text[at] == '0' ? 2 : 1;
    if (at == text.size()) return std::nullopt;
    uint32_t value = 0;
    for (; at < text.size(); ++at) {
      const std::optional<int> digit = HexDigit(text[at]);
      // Above 0x0FFFFFFF a further shift would lose bits, so more than eight significant digits
      // reject the text; "$FFFFFFFF" gives 0xFFFFFFFF, which becomes -1.
      if (!digit || value > 0x0FFFFFFFu) return std::nullopt;
      value = value << 4 | static_cast<uint32_t>(*digit);
    }
    // The 32 bits are the value's two's complement; a sign negates it within 32 bits.
    return static_cast<int32_t>(negative ? 0u - value : value);
  }

  // Digits accumulate in 64 bits capped at 2147483648, so "-2147483648" passes while "2147483648"
  // fails the check after the sign.
  int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

int StrToInt(const std::string& text) {
  const std::optional<int32_t> value = Convert(text);
  // The message puts the text between doubled single quotes.
  if (!value) throw EAppError("''" + text + "'' is not a valid integer value");
  return *value;
}

}  // namespace inspector
