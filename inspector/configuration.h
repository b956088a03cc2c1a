// The lists of the embedded configuration document myjson that other routines walk.
#pragma once

#include <string>
#include <vector>

namespace inspector {

// Each reads the document afresh and gives the list's elements as texts, in stored order.
// SelfFile_List: the companion files that must lie in the program folder.
std::vector<std::string> SelfFileList();
// Assistant_List: the ProgIDs of APK installers whose context-menu verbs the association handles.
std::vector<std::string> AssistantList();

}  // namespace inspector
