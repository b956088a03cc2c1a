// The "ANSI code page" of the Windows programs: here the character set of the user's locale.
#pragma once

#include <string>

namespace plat {

// `utf8` in the locale's character set (LC_CTYPE); a character the set lacks becomes "?".
// In a UTF-8 locale the text is returned as it is.
std::string ToAnsiCodePage(const std::string& utf8);

}  // namespace plat
