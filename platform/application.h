// The application object's title and the default error box that catches an error leaving an
// event handler, as the class library of the Windows programs does.
#pragma once

#include <exception>
#include <string>

namespace plat {

// The title that captions the default error box. Until SetApplicationTitle is called it is the
// executable's file name up to its first ".", the first character as in the name and the others
// in lower case.
std::string ApplicationTitle();
void SetApplicationTitle(const std::string& title);
std::string DefaultApplicationTitle(const std::string& executableName);

// The message as the default error box shows it: "." appended when its last character sorts
// after ".".
std::string DefaultErrorText(const std::string& message);

// Shows the default error box for an error that left a handler: the error's text, the
// application title as caption, the error icon, OK.
void ShowDefaultErrorBox(const std::exception& error);

}  // namespace plat
