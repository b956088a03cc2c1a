// The environment for a child process that a test starts: this process's own with some entries
// added or replaced.
#pragma once

#include <string>
#include <unistd.h>  // environ
#include <vector>

// This process's environment with `extra` ("NAME=value") added; an entry of `extra` replaces one
// of the same name.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e.rfind(name, 0) == 0;
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), extra.begin(), extra.end());
  return entries;
}
