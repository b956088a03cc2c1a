// The badging patterns and GetLastMatchGroup on the shared PCRE2 pattern class.
#include "badging_match.h"

namespace inspector {

const TBadgingPatterns& BadgingPatterns() {
  static const TBadgingPatterns patterns;
  return patterns;
}

void GetLastMatchGroup(const std::string& subject, const TPcrePattern& pattern, std::string& value) {
  const std::vector<std::string> groups = pattern.GroupOfEachMatch(subject, 1);
  value = groups.empty() ? std::string() : groups.back();
}

bool BadgingReportsFailure(const std::string& badging) { return badging.find("failed") != std::string::npos; }

}  // namespace inspector
