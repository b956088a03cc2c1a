// DesktopFolder from QStandardPaths, made when it is missing.
#include "desktop_folder.h"

#include "file_replace.h"

#include <QStandardPaths>

#include <system_error>

namespace plat {

std::string DesktopFolder() {
  const std::string folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toUtf8().toStdString();
  try {
    MakeFolders(folder, 0755);
  } catch (const std::system_error&) {
    // The save into it reports the failure.
  }
  return folder;
}

}  // namespace plat
