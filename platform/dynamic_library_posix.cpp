// DynamicLibrary on dlopen/dlsym/dlclose.
#include "dynamic_library.h"
#include "platform_error.h"

#include <dlfcn.h>
#include <utility>

namespace plat {

// RTLD_DEEPBIND: the library's own symbols and those of its dependencies are looked up before the
// program's, which makes each load cheaper in a program that has many libraries (Qt's) loaded.
DynamicLibrary::DynamicLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND)) {
  if (handle_) return;
  const char* reason = dlerror();  // kept per thread, so it is this load's
  error_ = PlatformErrorText("Cannot load the library", path, reason ? reason : "no reason given");
}

DynamicLibrary::~DynamicLibrary() {
  if (handle_) dlclose(handle_);
}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    if (handle_) dlclose(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
    error_ = std::move(other.error_);
  }
  return *this;
}

void* DynamicLibrary::Symbol(const char* name) const {
  return handle_ ? dlsym(handle_, name) : nullptr;
}

}  // namespace plat
