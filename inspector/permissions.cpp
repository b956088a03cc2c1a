// ShowPermissions: the badging's permission lines looked up in the catalogue Permissions.
#include "permissions.h"

#include "json_resource.h"
#include "pcre_pattern.h"
#include "text.h"

namespace inspector {

void ShowPermissions(TInspectorForm& form, const std::string& apkInfo) {
  const nlohmann::json catalogue = ReadJsonResource("Permissions");
  form.ClearPermissionList();
  // "(.*)" is greedy up to the line's last quote, so a line with more quoted text after the name
  // gives a name that no row has. The first "." of the prefix is unescaped and matches any
  // character but a line break.
  static const TPcrePattern pattern("uses-permission:'android.permission\\.(.*)'");
  const nlohmann::json& rows = catalogue.at("PermissList");
  for (const std::string& name : pattern.GroupOfEachMatch(apkInfo, 1)) {
    const std::string wanted = "android.permission." + AsciiLower(name);
    for (const nlohmann::json& row : rows)
      if (AsciiLower(row.at("Key").get<std::string>()) == wanted)
        form.AddPermissionLine(std::string("-").append(row.at("Title").get<std::string>()));
  }
}

}  // namespace inspector
