// The environment for a child process that a test starts: this process's own with some entries
// added, replaced or removed.
#pragma once

#include <string>
#include <unistd.h>  // environ
#include <vector>

// This process's environment with `extra` ("NAME=value") added; an entry of `extra` replaces one
// of the same name, and a bare "NAME" removes that variable.
inline std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const std::string& e : extra) replaced = replaced || e == name || e.rfind(name + "=", 0) == 0;
    if (!replaced) entries.push_back(text);
  }
  for (const std::string& e : extra)
    if (e.find('=') != std::string::npos) entries.push_back(e);
  return entries;
}
