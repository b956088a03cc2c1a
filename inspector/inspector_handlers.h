// The inspector window's start-up and drop logic, apart from the widgets: the companion check,
// the command line's modes and the dropped files. They work on the window through
// TInspectorForm and on the program's globals: the extraction buffer and the program folder.
// Errors of the inspection routines pass out to the handler boundary.
#pragma once

#include "inspector_form.h"
#include "memory_stream.h"

#include <memory>
#include <string>
#include <vector>

namespace inspector {

// The extraction buffer: created at start-up, freed by the close handler.
extern std::unique_ptr<TMemoryStream> SharedMemStream;
// The folder of the running executable, without a trailing separator.
extern std::string AppDir;

// True when every file of the configuration's SelfFile_List lies in the program folder.
// Otherwise the first missing one is named in a box, and the program must end at once.
bool CheckCompanionFiles();

enum class TAfterCommandLine { ShowWindow, EndProcess };

// The command line's modes (`params` are the arguments after the program name):
// "registerfiletype" and "unregisterfiletype" (any letter case) change the association,
// "copypname <apk>" inspects the package and puts its name on the clipboard (a box when it has
// none); these three end the process. Any other first argument is a package path inspected
// into the window, which opens afterwards; no argument leaves the window empty.
TAfterCommandLine ActOnCommandLine(TInspectorForm& form, const std::vector<std::string>& params);

// Files dropped on the window, in the order of the drop: each ".apk" (any letter case) is
// inspected, any other file gets the "请选择APK文件" box. A close that waits for the drop's end
// lets it start no further file.
void DropFiles(TInspectorForm& form, const std::vector<std::string>& files);

}  // namespace inspector
