// The permission list of the main window, filled from the embedded permission catalogue.
#pragma once

#include <string>

#include "inspector_form.h"

namespace inspector {

// Clears the form's permission list, then adds "-<Title>" for each
// uses-permission:'android.permission.<name>' line of `apkInfo` (aapt's badging text, UTF-8), in
// the order of the lines, for every catalogue row whose Key equals "android.permission.<name>"
// without regard to the ASCII case of <name>. Permissions the catalogue lacks give no line.
void ShowPermissions(TInspectorForm& form, const std::string& apkInfo);

}  // namespace inspector
