// The error type of the programs' own logic. It carries the message that the default error box
// shows when the error leaves an event handler.
#pragma once

#include <stdexcept>
#include <string>

class EAppError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The programs' file errors: 'Cannot open file "<path>". <reason>' and
// 'Cannot create file "<path>". <reason>', the reason being the system's text for `errorNumber`.
EAppError FileOpenError(const std::string& path, int errorNumber);
EAppError FileCreateError(const std::string& path, int errorNumber);
