// FindResource over the generated resource table.
#include "embedded_resources.h"

#include "embedded_resource_table.h"
#include "text.h"

namespace inspector {

std::optional<std::string_view> FindResource(std::string_view name) {
  // A linear search over the generated table, with both names upper-cased before comparing. When
  // two entries share a name, the first one in the table wins.
  const std::string wanted = AsciiUpper(name);
  for (std::size_t i = 0; i < kEmbeddedResourceCount; ++i) {
    const TEmbeddedResource& resource = kEmbeddedResources[i];
    if (AsciiUpper(resource.name) == wanted)
      return std::string_view(reinterpret_cast<const char*>(resource.bytes), resource.size);
  }
  return std::nullopt;
}

}  // namespace inspector
