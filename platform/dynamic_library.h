// A shared library loaded by path, with lookup of its exported functions. The library stays
// loaded as long as its owner lives and is unloaded when the owner is destroyed.
#pragma once

#include <string>

namespace plat {

class DynamicLibrary {
 public:
  // Loads the library at `path` (a path with a "/" is taken as it is, without any search).
  // IsLoaded() tells whether that succeeded, Error() why it did not.
  explicit DynamicLibrary(const std::string& path);
  ~DynamicLibrary();
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  bool IsLoaded() const { return handle_ != nullptr; }
  // 'Cannot load the library "<path>": <the loader's reason>' when the load failed, else empty.
  const std::string& Error() const { return error_; }
  // The address of the exported symbol `name`, or nullptr when the library has none (or is
  // not loaded).
  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace plat
