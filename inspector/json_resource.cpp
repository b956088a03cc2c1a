// ReadJsonResource: byte-order mark, line ends, and a thin lenient step in front of nlohmann-json.
#include "json_resource.h"

#include <string>

#include "app_error.h"
#include "embedded_resources.h"
#include "utf.h"

namespace inspector {

namespace {

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD, and an odd last
// byte is dropped.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  auto unit = [&](size_t i) -> char16_t {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    return static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  };
  const size_t count = bytes.size() / 2;
  std::string out;
  out.reserve(count * 3 / 2);
  for (size_t i = 0; i < count;) i += AppendUtf16Unit(out, unit(i), i + 1 < count ? unit(i + 1) : 0);
  return out;
}

// Every line followed by CR LF, lines ending at CR LF, a lone CR or a lone LF, as the class
// library's string list rejoins them: a text that ends with a line end gets no empty line more.
std::string RejoinLines(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t lineStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    out.append(text, lineStart, i - lineStart);
    out += "\r\n";
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lineStart = i + 1;
  }
  if (lineStart < text.size()) {
    out.append(text, lineStart);
    out += "\r\n";
  }
  return out;
}

bool IsJsonEscapeLetter(char c) {
  switch (c) {
    case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': case 'u':
      return true;
    default:
      return false;
  }
}

bool IsJsonWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first JSON value of `text` in strict JSON: backslashes before characters that are not
// escape letters dropped inside strings, and everything after the value cut off. The value ends
// where its outermost bracket closes, after its closing quote, or, for a bare number or literal,
// before the first whitespace or structural character.
std::string StrictFirstValue(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size() && IsJsonWhitespace(text[i])) out += text[i++];
  const bool bare = i < text.size() && text[i] != '{' && text[i] != '[' && text[i] != '"';
  int depth = 0;
  bool inString = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\' && i + 1 < text.size()) {
        if (IsJsonEscapeLetter(text[i + 1])) out += c;
        out += text[++i];
        continue;
      }
      out += c;
      if (c == '"') {
        inString = false;
        if (depth == 0) break;
      }
      continue;
    }
    if (bare && (IsJsonWhitespace(c) || c == ',' || c == ':' || c == '{' || c == '}' || c == '[' || c == ']' || c == '"'))
      break;
    out += c;
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && --depth == 0) {
      break;
    }
  }
  return out;
}

}  // namespace

std::string DecodeResourceText(std::string_view bytes) {
  std::string text;
  if (bytes.starts_with("\xEF\xBB\xBF")) {
    text = bytes.substr(3);
  } else if (bytes.starts_with("\xFF\xFE")) {
    text = Utf16ToUtf8(bytes.substr(2), false);
  } else if (bytes.starts_with("\xFE\xFF")) {
    text = Utf16ToUtf8(bytes.substr(2), true);
  } else {
    // Unmarked bytes are in the ANSI code page, which here is the locale's character set; the
    // only unmarked resource, the configuration document, is pure ASCII and reads the same in
    // every such set.
    text = bytes;
  }
  return RejoinLines(text);
}

nlohmann::json ParseLenientJson(std::string_view text) {
  try {
    return nlohmann::json::parse(StrictFirstValue(text));
  } catch (const nlohmann::json::parse_error& error) {
    throw EAppError(error.what());
  }
}

nlohmann::json ReadJsonResource(std::string_view name) {
  const std::optional<std::string_view> bytes = FindResource(name);
  if (!bytes) throw EAppError("Resource " + std::string(name) + " not found");
  return ParseLenientJson(DecodeResourceText(*bytes));
}

}  // namespace inspector
