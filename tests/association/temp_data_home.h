// A temporary $XDG_DATA_HOME for one test: made empty, set in the environment, and removed with
// everything in it afterwards (the previous value is restored).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

class TempDataHome {
 public:
  TempDataHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "assoc-test-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
    setenv("XDG_DATA_HOME", folder_.c_str(), 1);
  }
  ~TempDataHome() {
    if (previous_)
      setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else
      unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  TempDataHome(const TempDataHome&) = delete;
  TempDataHome& operator=(const TempDataHome&) = delete;

  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::optional<std::string> previous_;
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
