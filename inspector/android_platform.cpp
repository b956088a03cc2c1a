// GetAndroidPlatform on the configuration document.
#include "android_platform.h"

#include <cstdint>

#include "json_resource.h"
#include "str_to_int.h"

namespace inspector {

std::string GetAndroidPlatform(const std::string& sdkText) {
  std::string result;
  if (sdkText.empty()) return result;
  const nlohmann::json document = ReadJsonResource("myjson");
  // Every row is visited; with a level twice in the table the last row would decide.
  for (const nlohmann::json& row : document.at("Android_Platform")) {
    const int64_t level = row.at("API_Level").get<int64_t>();
    if (level == StrToInt(sdkText))
      result = row.at("Platform_Version").get<std::string>() + "  (" + row.at("VERSION_CODE").get<std::string>() + ")";
  }
  return result;
}

}  // namespace inspector
