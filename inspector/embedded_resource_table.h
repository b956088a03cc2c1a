// The table of embedded resources that the build generates from inspector/resources (see
// resources/embed_resources.cmake); FindResource searches it.
#pragma once

#include <cstddef>

namespace inspector {

struct TEmbeddedResource {
  const char* name;  // as the resource table stores it, in capitals
  const unsigned char* bytes;
  std::size_t size;
};

extern const TEmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace inspector
