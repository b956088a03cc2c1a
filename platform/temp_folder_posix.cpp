// TempFolder from the environment.
#include "temp_folder.h"

#include <cstdlib>

namespace plat {

std::string TempFolder() {
  for (const char* name : {"TEMP", "TMPDIR"}) {
    const char* value = std::getenv(name);
    if (value && *value) return value;
  }
  return "/tmp";
}

}  // namespace plat
