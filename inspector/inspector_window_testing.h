// Test seam of the inspector window: the address that start-up loads as the statistics page,
// so that a test can point it at a server of its own. Only tests call it.
#pragma once

#include <string>

namespace inspector {

void OverrideStatisticsPage(const std::string& address);

}  // namespace inspector
