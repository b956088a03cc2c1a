// The texts of the platform layer's errors.
#include "platform_error.h"

namespace plat {

std::string PlatformErrorText(std::string_view operation, const std::string& path, std::string_view reason) {
  std::string text(operation);
  text += " \"" + path + "\": ";
  text += reason;
  return text;
}

std::string PlatformErrorText(std::string_view operation, const std::string& path, int error) {
  // generic_category's message is the system's text for an errno value.
  return PlatformErrorText(operation, path, std::generic_category().message(error));
}

// Keeping generic_category lets callers compare the code with std::errc. The text is built once,
// so what() never allocates.
PlatformError::PlatformError(int error, std::string_view operation, const std::string& path)
    : std::system_error(error, std::generic_category()),
      text_(PlatformErrorText(operation, path, error)) {}

}  // namespace plat
