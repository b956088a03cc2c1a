// Loads one page with the browser control's stand-in and reports on standard output: a line
// "complete <bytes>" when the page completes, and, once standard input ends, "peak_kib <n>" with
// the process's peak resident memory (VmHWM), then ends. Lets a test see the memory that a page
// costs in a process of its own.
#include "web_browser.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

std::string PeakKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::to_string(std::stol(line.substr(6)));
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  plat::WebBrowser browser(nullptr, [](const std::string&, const std::string& text) {
    std::printf("complete %zu\n", text.size());
    std::fflush(stdout);
  });
  browser.Navigate(argv[1]);
  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char buffer[256];
    if (read(STDIN_FILENO, buffer, sizeof buffer) > 0) return;
    std::printf("peak_kib %s\n", PeakKib().c_str());
    std::fflush(stdout);
    app.quit();
  });
  return app.exec();
}
