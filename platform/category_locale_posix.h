// The locale that the environment names for one category, opened for that category alone.
// setlocale(LC_ALL, "") fails as a whole when any category names a locale that the C library
// lacks, and then leaves every category of the process at "C"; a locale opened for the one
// category does not depend on what the others name.
#pragma once

#include <cstdlib>
#include <langinfo.h>
#include <locale.h>
#include <string>

namespace plat::posix {

class CategoryLocale {
 public:
  // `variable` and `mask` name the category: "LC_CTYPE" and LC_CTYPE_MASK, ...
  CategoryLocale(const char* variable, int mask)
      : name_(NamedFor(variable)), locale_(newlocale(mask, name_.empty() ? "C" : name_.c_str(), locale_t{})) {}
  ~CategoryLocale() {
    if (locale_) freelocale(locale_);
  }
  CategoryLocale(const CategoryLocale&) = delete;
  CategoryLocale& operator=(const CategoryLocale&) = delete;

  // The name that the environment gives; empty when it names none, and the locale is "C".
  const std::string& Name() const { return name_; }
  // Whether the C library has the locale (it lacks one that is not generated).
  bool Available() const { return locale_ != locale_t{}; }
  // An item of the locale's data, as nl_langinfo gives it; only when Available().
  const char* Info(nl_item item) const { return nl_langinfo_l(item, locale_); }

 private:
  // As POSIX resolves a category: the first of LC_ALL, the category's own variable and LANG that
  // is set and not empty.
  static std::string NamedFor(const char* variable) {
    for (const char* name : {"LC_ALL", variable, "LANG"})
      if (const char* value = std::getenv(name); value && *value) return value;
    return {};
  }

  std::string name_;
  locale_t locale_;
};

}  // namespace plat::posix
