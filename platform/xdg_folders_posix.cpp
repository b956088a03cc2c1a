// XdgDataHome from the environment and the user database.
#include "xdg_folders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  std::vector<char> buffer(16384);
  passwd entry;
  passwd* found = nullptr;
  // The user database is asked only when HOME is unset or empty; a failed lookup, no entry or a
  // buffer too small for the entry gives "/".
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string XdgDataHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return WithoutTrailingSlash(data);
  std::string home = WithoutTrailingSlash(HomeFolder());
  // A home of "/" (or "///", trimmed to "/") is cleared, so the result is "/.local/share" rather
  // than "//.local/share".
  if (home == "/") home.clear();
  return home + "/.local/share";
}

}  // namespace plat
