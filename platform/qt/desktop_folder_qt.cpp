// DesktopFolder from QStandardPaths.
#include "desktop_folder.h"

#include <QStandardPaths>

namespace plat {

std::string DesktopFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toUtf8().toStdString();
}

}  // namespace plat
