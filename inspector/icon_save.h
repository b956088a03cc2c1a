// Saving the icon shown in the inspector window to the desktop, under the package name or the
// application label with ".png" appended.
#pragma once

#include "inspector_form.h"

#include <string>

namespace inspector {

// The file name for `name`: "/" and "\" are replaced by "_", so that a name taken from a package
// always stays one file name inside the target folder.
std::string IconFileName(const std::string& name);

// Saves the picture's bytes, unchanged, as <folder>/<IconFileName(name)>.png. When a file stands
// there, asks before replacing it (Cancel ends silently). An empty picture writes nothing.
// Throws FileCreateError when the file cannot be written.
void SaveIcon(TInspectorForm& form, const std::string& folder, const std::string& name);

// The two menu items: the name is the package name (N1) or the application label (N2) exactly
// as shown.
void N1Click(TInspectorForm& form, const std::string& desktopFolder);
void N2Click(TInspectorForm& form, const std::string& desktopFolder);

}  // namespace inspector
