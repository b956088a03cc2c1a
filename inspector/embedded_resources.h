// The resources built into the inspector's executable, the stand-in for its RCDATA resources:
// the configuration document MYJSON and the permission catalogue PERMISSIONS.
#pragma once

#include <optional>
#include <string_view>

namespace inspector {

// The stored bytes of the resource called `name`; names match without regard to ASCII case,
// as Windows resource names do ("myjson" finds MYJSON). Empty when there is none.
std::optional<std::string_view> FindResource(std::string_view name);

}  // namespace inspector
