// The locale of a test: environment variables set or removed, and the C library's character
// locale of the process, each put back when the scope ends.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class LocaleScope {
 public:
  // `variables`: a name with its value, or with no value to remove it. `ctype`: the process's
  // LC_CTYPE locale for the scope (nullptr keeps it); `ok` tells whether the C library set it.
  LocaleScope(std::vector<std::pair<const char*, std::optional<std::string>>> variables, const char* ctype)
      : savedCtype_(std::setlocale(LC_CTYPE, nullptr)) {
    for (const auto& [name, value] : variables) {
      const char* old = std::getenv(name);
      saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      Set(name, value);
    }
    ok = !ctype || std::setlocale(LC_CTYPE, ctype) != nullptr;
  }
  ~LocaleScope() {
    std::setlocale(LC_CTYPE, savedCtype_.c_str());
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Set(it->first, it->second);
  }
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

  bool ok;

 private:
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  std::string savedCtype_;
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
