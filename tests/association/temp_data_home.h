// A temporary $XDG_DATA_HOME for one test: made empty, set in the environment, and removed with
// everything in it afterwards (the previous values are restored). The desktop's other folders
// lie in it too, so that the desktop's default applications are the test's alone: the user's
// settings ("config"), the system's data and settings ("system", "system-config"), and a
// desktop of no particular kind.
#pragma once

#include "read_file.h"
#include "scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TempDataHome {
 public:
  TempDataHome() {
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"XDG_DATA_HOME", Folder()},
             {"XDG_CONFIG_HOME", Folder() + "/config"},
             {"XDG_DATA_DIRS", Folder() + "/system"},
             {"XDG_CONFIG_DIRS", Folder() + "/system-config"},
             {"XDG_CURRENT_DESKTOP", "X-Generic"}}) {
      const char* old = std::getenv(name);
      previous_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, value.c_str(), 1);
    }
  }
  ~TempDataHome() {
    for (const auto& [name, value] : previous_) {
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  TempDataHome(const TempDataHome&) = delete;
  TempDataHome& operator=(const TempDataHome&) = delete;

  const std::string& Folder() const { return folder_.Path(); }

 private:
  const ScratchFolder folder_;
  std::vector<std::pair<const char*, std::optional<std::string>>> previous_;
};

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
