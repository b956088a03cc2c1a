// Reading aapt's badging text: the patterns of its fields, the last match of one, and the tool's
// failure word.
#pragma once

#include "pcre_pattern.h"

#include <string>

namespace inspector {

// The patterns of the badging fields, compiled once, on first use. "'(.[^']*)'" takes at least
// one character, so after an empty value ('') it runs on to the next apostrophe further on; the
// window shows what aapt printed as it is.
struct TBadgingPatterns {
  TPcrePattern package{"package: name='(.[^']*)'"};
  TPcrePattern versionCode{"versionCode='(.[^']*)'"};
  TPcrePattern versionName{"versionName='(.[^']*)'"};
  TPcrePattern chineseLabel{"application-label-zh_CN:'(.[^']*)'"};
  TPcrePattern label{"application-label:'(.[^']*)'"};
  TPcrePattern sdkVersion{"sdkVersion:'(.[^']*)'"};
  // One line per icon density, "application-icon-160:'res/...'"; the last one is taken.
  TPcrePattern icon{"application-icon.[^'][^:]*:'(.[^']*)'"};
};
const TBadgingPatterns& BadgingPatterns();

// Sets `value` to capture group 1 of the last match of `pattern` in `subject` (UTF-8), or to
// empty when nothing matches. No empty match is taken; each search starts where the match before
// ended. A subject that the library rejects counts as no match.
void GetLastMatchGroup(const std::string& subject, const TPcrePattern& pattern, std::string& value);

// True when the badging text holds "failed" anywhere, in exactly that letter case: aapt prints
// it whenever it cannot read the package.
bool BadgingReportsFailure(const std::string& badging);

}  // namespace inspector
