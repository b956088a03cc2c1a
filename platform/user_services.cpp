// The process-wide pointer to the user services in use.
#include "user_services.h"

#include <cassert>

namespace plat {
namespace {
UserServices* current = nullptr;
}

UserServices& User() {
  assert(current != nullptr && "user services used before the window installed them");
  return *current;
}

void SetUserServices(UserServices* services) { current = services; }

}  // namespace plat
