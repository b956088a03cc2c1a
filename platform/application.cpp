// Application title and default error box.
#include "application.h"

#include "program_folder.h"
#include "user_services.h"

#include <optional>

namespace plat {
namespace {
std::optional<std::string>& Title() {
  static std::optional<std::string> title;
  return title;
}
}  // namespace

std::string DefaultApplicationTitle(const std::string& executableName) {
  std::string title = executableName.substr(0, executableName.find('.'));
  for (size_t i = 1; i < title.size(); ++i)
    if (title[i] >= 'A' && title[i] <= 'Z') title[i] = static_cast<char>(title[i] - 'A' + 'a');
  return title;
}

std::string ApplicationTitle() {
  if (Title()) return *Title();
  const std::string path = ProgramPath();
  return DefaultApplicationTitle(path.substr(path.rfind('/') + 1));
}

void SetApplicationTitle(const std::string& title) { Title() = title; }

std::string DefaultErrorText(const std::string& message) {
  // Compared as the class library compares characters: a UTF-8 lead or continuation byte is
  // above 0x7F, so any non-ASCII last character sorts after "." as well.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
  return message;
}

void ShowDefaultErrorBox(const std::exception& error) {
  User().MessageBox(DefaultErrorText(error.what()), ApplicationTitle(), MsgIcon::Error, MsgButtons::Ok,
                    MsgOwner::MainWindow);
}

}  // namespace plat
