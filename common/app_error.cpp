// Error texts for files, built in one place.
#include "app_error.h"

#include <cstring>

namespace {
// Joins the operation, the quoted path and the text that std::strerror gives for errorNumber, so
// both file errors share one layout and differ only in the operation's words.
EAppError FileError(const char* operation, const std::string& path, int errorNumber) {
  return EAppError(std::string(operation) + " \"" + path + "\". " + std::strerror(errorNumber));
}
}  // namespace

EAppError FileOpenError(const std::string& path, int errorNumber) {
  return FileError("Cannot open file", path, errorNumber);
}

EAppError FileCreateError(const std::string& path, int errorNumber) {
  return FileError("Cannot create file", path, errorNumber);
}
