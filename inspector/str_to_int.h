// The programs' text-to-integer conversion, used on the minimum SDK level and on the version tag
// of the statistics page: decimal or "$"/"0x" hexadecimal, in the signed 32-bit range.
#pragma once

#include <string>

namespace inspector {

// Skips leading blanks, takes an optional "+" or "-", then decimal digits running to the end of
// the text with a value in the signed 32-bit range, or hexadecimal digits after a "$", "x", "X",
// "0x" or "0X" prefix, at most 32 bits read as a signed value. Anything else throws EAppError
// "''<text>'' is not a valid integer value".
int StrToInt(const std::string& text);

}  // namespace inspector
