// The "ANSI code page" of the Windows programs: here the character set of the user's locale.
#pragma once

#include <string>

namespace plat {

// `utf8` in the character set of the locale that LC_ALL, LC_CTYPE or LANG names for the
// character type, whatever the other categories name; a character the set lacks becomes "?".
// In a UTF-8 locale the text is returned as it is; in a stateful set the text ends in the set's
// initial state. When the locale named is not available, its name gives the set ("zh_CN.GBK":
// GBK; UTF-8 when it names none).
std::string ToAnsiCodePage(const std::string& utf8);

}  // namespace plat
