// Text helpers shared by both programs. Texts are UTF-8 std::strings throughout (utf.h turns
// other forms into it).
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
