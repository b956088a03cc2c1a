// The locales that the build generates for the tests (zh_CN.GBK, zh_CN.UTF-8, de_DE.UTF-8, and
// the GBK one under the name zh_CN), each in a folder of its own under TEST_LOCALES_DIR.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The LOCPATH under which the C library has the generated locales named in `generated` (their
// folder names) and no other locale of the system's but its built-in ones (C, POSIX, C.UTF-8).
inline std::string TestLocalePath(const std::vector<std::string>& generated) {
  if (generated.empty()) return std::string(TEST_LOCALES_DIR) + "/none";
  std::string path;
  for (const std::string& locale : generated) {
    if (!path.empty()) path += ':';
    path.append(TEST_LOCALES_DIR).append("/").append(locale);
  }
  return path;
}

// A user's locale setup: the locale variables it sets ("LANG", "zh_CN.UTF-8"), every other one
// unset, and the test locales that the C library has.
struct LocaleSetup {
  std::vector<std::pair<const char*, std::string>> variables;
  std::vector<std::string> generated;

  // The variables as LocaleScope takes them.
  std::vector<std::pair<const char*, std::optional<std::string>>> ScopeVariables() const {
    std::vector<std::pair<const char*, std::optional<std::string>>> scope{{"LOCPATH", TestLocalePath(generated)}};
    for (const char* name : kLocaleVariables) scope.emplace_back(name, std::nullopt);
    for (const auto& [name, value] : variables) scope.emplace_back(name, value);
    return scope;
  }
  // The same for a child's environment ("NAME=value", and a bare "NAME" to unset it).
  std::vector<std::string> Environment() const {
    const std::string path = TestLocalePath(generated);
    std::vector<std::string> environment{"LOCPATH=" + path};
    for (const char* name : kLocaleVariables) environment.emplace_back(name);
    for (const auto& [name, value] : variables) environment.push_back(std::string(name) + "=" + value);
    return environment;
  }

  static constexpr const char* kLocaleVariables[] = {
      "LC_ALL", "LC_CTYPE", "LC_NUMERIC", "LC_TIME", "LC_COLLATE", "LC_MONETARY", "LC_MESSAGES", "LANG", "LANGUAGE"};
};
