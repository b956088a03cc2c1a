// Text helpers shared by both programs. Texts are UTF-8 std::strings throughout.
#pragma once

#include <string>
#include <string_view>

// Removes leading and trailing characters whose code is 32 or below (blanks and control
// characters, CR and LF included).
std::string Trim(std::string_view text);
// True when the text is empty after trimming.
bool IsBlank(std::string_view text);

// Case changes touch the ASCII letters A to Z and a to z only.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

// The text from the last "." of the last path component on, "." included; empty when that
// component has no ".". A component ends at any character of `separators`.
std::string ExtractExtension(std::string_view path, std::string_view separators);

// Every occurrence of `what` in `text` replaced by `with`, left to right.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with);

// Appends the UTF-8 form of the character `c`; a value that is no Unicode scalar (a surrogate,
// or beyond U+10FFFF) becomes U+FFFD.
void AppendCodePoint(std::string& text, char32_t c);

// Decodes one zero-terminated chunk as UTF-8 and appends it to `text`; a malformed sequence
// becomes U+FFFD, so `text` stays valid UTF-8. This is what every output sink does.
void AppendUtf8(std::string& text, const char* chunk);
