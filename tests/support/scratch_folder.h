// A folder of a test's own under the temporary folder, removed with everything in it when the
// object goes; files are copied or written into it by name.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

class ScratchFolder {
 public:
  // Under `parent`, the temporary folder unless another one is given.
  explicit ScratchFolder(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "scratch-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;  // a destructor must not throw; what cannot be removed stays
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string Copy(const std::string& from, const std::string& name) const {
    const std::string to = path_ + "/" + name;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    return to;
  }
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::string to = path_ + "/" + name;
    std::ofstream(to, std::ios::binary) << bytes;
    return to;
  }

 private:
  std::string path_;
};
