// UTF-8, the form of every text inside both programs, from the forms that texts come in: single
// characters, UTF-16 code units (the archive library's paths, a resource stored as UTF-16) and
// bytes that should be UTF-8 (a tool's output).
#pragma once

#include <cstddef>
#include <string>

// Appends the UTF-8 form of the character `c`; a value that is no Unicode scalar (a surrogate,
// or beyond U+10FFFF) becomes U+FFFD.
void AppendCodePoint(std::string& text, char32_t c);

// Appends the character that starts at the UTF-16 code unit `unit`, `next` being the unit after
// it (0 at the end of the text), and gives the number of units it took: 2 for a surrogate pair,
// 1 for any other unit (a lone surrogate becomes U+FFFD; a value beyond U+FFFF is taken as the
// character itself).
size_t AppendUtf16Unit(std::string& text, char32_t unit, char32_t next);

// Decodes one zero-terminated chunk as UTF-8 and appends it to `text`; a malformed sequence
// becomes U+FFFD, so `text` stays valid UTF-8. This is what every output sink does.
void AppendUtf8(std::string& text, const char* chunk);
