// The Android platform that a minimum SDK level stands for, from the configuration document's
// Android_Platform table.
#pragma once

#include <string>

namespace inspector {

// "<Platform_Version>  (<VERSION_CODE>)" of the row whose API_Level is `sdkText` read by
// StrToInt; empty when no row has that level, and for an empty `sdkText` (the document is then
// not read). A text that is no integer throws StrToInt's EAppError.
std::string GetAndroidPlatform(const std::string& sdkText);

}  // namespace inspector
