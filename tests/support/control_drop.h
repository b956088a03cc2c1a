// Drags that enter one control of a window, not the window, and are dropped there: files as a file
// manager offers them (as URLs and as the text of those URLs), a link as a browser offers it (an
// address as a URL and as text), and a dragged text.
#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

// What became of a drag: whether its entering and its drop were accepted (by the control or by
// what it passes them to). A refused drag has neither.
struct DragOutcome {
  bool enterAccepted = false;
  bool dropAccepted = false;
};

inline DragOutcome DragOntoControl(QWidget& control, const QMimeData& data) {
  const QPoint middle = control.rect().center();
  QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&control, &enter);
  QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&control, &drop);
  QApplication::processEvents();
  return {enter.isAccepted(), drop.isAccepted()};
}

inline std::unique_ptr<QMimeData> FileDragData(const std::vector<std::string>& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  QString text;
  for (const std::string& path : paths) {
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path)));
    text += urls.back().toString() + QStringLiteral("\r\n");
  }
  data->setUrls(urls);
  data->setText(text);
  return data;
}

inline std::unique_ptr<QMimeData> LinkDragData(const QString& address) {
  auto data = std::make_unique<QMimeData>();
  data->setUrls({QUrl(address)});
  data->setText(address);
  return data;
}

inline std::unique_ptr<QMimeData> TextDragData(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

// Whether the drop of the files was taken.
inline bool DropOnControl(QWidget& control, const std::vector<std::string>& paths) {
  const DragOutcome outcome = DragOntoControl(control, *FileDragData(paths));
  return outcome.enterAccepted && outcome.dropAccepted;
}

// The drags without local files that every control refuses.
struct ForeignDrag {
  const char* name;
  std::unique_ptr<QMimeData> (*data)();
};

inline void PrintTo(const ForeignDrag& drag, std::ostream* out) { *out << drag.name; }

inline const ForeignDrag kForeignDrags[] = {
    {"link", [] { return LinkDragData(QStringLiteral("http://example.com/x/app.apk")); }},
    {"text", [] { return TextDragData(QStringLiteral("dragged text")); }},
};
