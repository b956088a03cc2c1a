// SelfFileList and AssistantList on the configuration document.
#include "configuration.h"

#include "json_resource.h"

namespace inspector {

namespace {

std::vector<std::string> TextList(const char* member) {
  const nlohmann::json document = ReadJsonResource("myjson");
  std::vector<std::string> list;
  // `at` throws when the document lacks the member, and `get<std::string>` throws on any element
  // that is not a string, so one bad entry ends the whole list.
  for (const nlohmann::json& element : document.at(member)) list.push_back(element.get<std::string>());
  return list;
}

}  // namespace

std::vector<std::string> SelfFileList() { return TextList("SelfFile_List"); }

std::vector<std::string> AssistantList() { return TextList("Assistant_List"); }

}  // namespace inspector
