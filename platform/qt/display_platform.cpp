// PlatformToAsk and ChooseDisplayPlatform on Qt's command-line option, SayWhatWaylandLacks on
// Qt's platform name. The option rather than QT_QPA_PLATFORM carries the choice, so that the
// programs a program starts (the console tools, a file's default handler) keep the user's
// environment as it was.
#include "display_platform.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace plat {

namespace {

bool Named(const char* value) { return value && *value; }

}  // namespace

std::string PlatformToAsk(const char* qpaPlatform, const char* display, const char* waylandDisplay,
                          const std::vector<std::string>& arguments) {
  if (Named(qpaPlatform)) return "";
  // Qt reads "--name" as "-name", and the option's value is the next argument.
  for (size_t i = 0; i + 1 < arguments.size(); ++i)
    if (arguments[i] == "-platform" || arguments[i] == "--platform") return "";
  if (Named(display)) return "xcb;wayland";
  if (Named(waylandDisplay)) return "wayland";
  return "";
}

void ChooseDisplayPlatform(int& argc, char**& argv) {
  // Qt holds on to argv for as long as the application lives.
  static char option[] = "-platform";
  static std::string platform;
  static std::vector<char*> withPlatform;
  platform = PlatformToAsk(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                           std::vector<std::string>(argv + 1, argv + argc));
  if (platform.empty()) return;
  withPlatform.assign(argv, argv + argc);
  withPlatform.insert(withPlatform.begin() + 1, {option, platform.data()});
  withPlatform.push_back(nullptr);
  argc += 2;
  argv = withPlatform.data();
}

void SayWhatWaylandLacks(const char* lost) {
  if (!QGuiApplication::platformName().startsWith(QStringLiteral("wayland"))) return;
  std::fprintf(stderr, "%s: on Wayland, %s. All of this works on X11, used whenever an X display (DISPLAY) can be reached.\n",
               qPrintable(QCoreApplication::applicationName()), lost);
}

}  // namespace plat
