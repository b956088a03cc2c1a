// Files dropped on one control of a window, not on the window: the drag enters the control and
// the drop follows there, carrying the files as a file manager offers them, as URLs and as the
// text of those URLs.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <string>
#include <vector>

// Whether the drop was taken (by the control or by what it passes the drop to).
inline bool DropOnControl(QWidget& control, const std::vector<std::string>& paths) {
  QMimeData data;
  QList<QUrl> urls;
  QString text;
  for (const std::string& path : paths) {
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    text += urls.back().toString() + QStringLiteral("\r\n");
  }
  data.setUrls(urls);
  data.setText(text);
  const QPoint middle = control.rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&control, &enter);
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&control, &drop);
  QApplication::processEvents();
  return enter.isAccepted() && drop.isAccepted();
}
