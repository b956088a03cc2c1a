// GetLastMatchGroup on the shared PCRE2 pattern class.
#include "badging_match.h"

#include "app_error.h"
#include "pcre_pattern.h"

namespace inspector {

void GetLastMatchGroup(const std::string& subject, const std::string& pattern, std::string& value) {
  value.clear();
  try {
    const std::vector<std::string> groups = TPcrePattern(pattern).GroupOfEachMatch(subject, 1);
    if (!groups.empty()) value = groups.back();
  } catch (const EAppError&) {
    // The patterns are fixed; one that the library rejects counts as no match.
  }
}

bool BadgingReportsFailure(const std::string& badging) { return badging.find("failed") != std::string::npos; }

}  // namespace inspector
