// The platform layer's errors, each built in this one place from the operation, the path it was
// done on and the system's reason: 'Cannot open "/a/b": No such file or directory'.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace plat {

// '<operation> "<path>": <reason>'.
std::string PlatformErrorText(std::string_view operation, const std::string& path, std::string_view reason);
// The same with the system's text for the error number `error` as the reason.
std::string PlatformErrorText(std::string_view operation, const std::string& path, int error);

// A system call on `path` that failed with the error number `error`: the number is its code, its
// text is PlatformErrorText with the system's text for that number.
class PlatformError : public std::system_error {
 public:
  PlatformError(int error, std::string_view operation, const std::string& path);
  const char* what() const noexcept override { return text_.what(); }

 private:
  std::runtime_error text_;  // copied without a throw, as an exception must be
};

}  // namespace plat
