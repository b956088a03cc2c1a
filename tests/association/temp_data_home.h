// A temporary $XDG_DATA_HOME for one test: made empty, set in the environment, and removed with
// everything in it afterwards (the previous values are restored). The desktop's other folders
// lie in it too, so that the desktop's default applications are the test's alone: the user's
// settings ("config"), the system's data and settings ("system", "system-config"), and a
// desktop of no particular kind.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class TempDataHome {
 public:
  TempDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "assoc-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, std::string>>{
             {"XDG_DATA_HOME", folder_},
             {"XDG_CONFIG_HOME", folder_ + "/config"},
             {"XDG_DATA_DIRS", folder_ + "/system"},
             {"XDG_CONFIG_DIRS", folder_ + "/system-config"},
             {"XDG_CURRENT_DESKTOP", "X-Generic"}}) {
      const char* old = std::getenv(name);
      previous_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value.empty())
        unsetenv(name);
      else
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
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempDataHome(const TempDataHome&) = delete;
  TempDataHome& operator=(const TempDataHome&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::vector<std::pair<const char*, std::optional<std::string>>> previous_;
};

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
