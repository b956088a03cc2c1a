// TempFolder from the environment; private folders in it by mkdtemp.
#include "temp_folder.h"

#include <cerrno>
#include <cstdlib>

namespace plat {

std::string TempFolder() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

std::string MakePrivateTempFolder(const std::string& prefix, int& error) {
  std::string path = TempFolder() + "/" + prefix + "XXXXXX";
  if (mkdtemp(path.data())) return path;
  error = errno;
  return {};
}

}  // namespace plat
