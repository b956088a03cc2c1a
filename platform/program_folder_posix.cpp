// ProgramFolder and ProgramPath from /proc/self/exe.
#include "program_folder.h"
#include "program_folder_testing.h"

#include <climits>
#include <stdexcept>
#include <unistd.h>

namespace plat {
namespace {
// The function-local static is built on first use. Empty means no override.
std::string& Override() {
  static std::string folder;
  return folder;
}
}  // namespace

std::string ProgramPath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  // readlink writes no terminating null, so the length bounds the string. A result that fills the
  // buffer may be cut short, so it is refused.
  if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer))
    throw std::runtime_error("Cannot read the path of the running program");
  return std::string(buffer, static_cast<size_t>(length));
}

std::string ProgramFolder() {
  if (!Override().empty()) return Override();
  const std::string path = ProgramPath();
  const auto slash = path.rfind('/');
  // "/prog" has its slash at 0 and gives "/", while "/usr/bin/prog" gives "/usr/bin".
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

namespace testing {
void OverrideProgramFolder(const std::string& folder) { Override() = folder; }
}  // namespace testing

}  // namespace plat
