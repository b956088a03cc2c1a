// DroppedFiles from a drag's URL list.
#include "file_drops.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace plat {

std::vector<std::string> DroppedFiles(const QMimeData* data) {
  std::vector<std::string> files;
  if (!data) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  return files;
}

}  // namespace plat
