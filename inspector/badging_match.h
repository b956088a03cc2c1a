// Reading aapt's badging text: the last match of a field pattern, and the tool's failure word.
#pragma once

#include <string>

namespace inspector {

// Sets `value` to capture group 1 of the last match of `pattern` in `subject` (both UTF-8),
// or to empty when nothing matches. The pattern is compiled for UTF-8 with every kind of line
// end counting as one, and no empty match is taken; each search starts where the match before
// ended. A pattern or subject that the library rejects counts as no match.
void GetLastMatchGroup(const std::string& subject, const std::string& pattern, std::string& value);

// True when the badging text holds "failed" anywhere, in exactly that letter case: aapt prints
// it whenever it cannot read the package.
bool BadgingReportsFailure(const std::string& badging);

}  // namespace inspector
