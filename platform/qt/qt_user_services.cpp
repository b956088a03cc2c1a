// QtUserServices.
#include "qt_user_services.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace plat {
namespace {

QMessageBox::Icon QtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A dialog set up as the class library's dialogs with default options are: no question before
// a file is replaced, no default extension, the first filter selected.
void Prepare(QFileDialog& dialog, const FileDialogOptions& options) {
  if (!options.title.empty()) dialog.setWindowTitle(Utf8(options.title));
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  const QStringList filters = QtNameFilters(options.filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
}

}  // namespace

QtUserServices::QtUserServices(std::function<QWidget*()> mainWindow) : mainWindow_(std::move(mainWindow)) {}

MsgResult QtUserServices::MessageBox(const std::string& text, const std::string& caption, MsgIcon icon,
                                     MsgButtons buttons, MsgOwner owner) {
  QWidget* parent = owner == MsgOwner::MainWindow ? mainWindow_() : nullptr;
  QMessageBox box(QtIcon(icon), Utf8(caption), Utf8(text), QMessageBox::NoButton, parent);
  // One inspection at a time: while a box is open, the windows take no input.
  box.setWindowModality(Qt::ApplicationModal);
  QPushButton* ok = box.addButton(QMessageBox::Ok);
  if (buttons == MsgButtons::OkCancel) box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(ok);
  box.exec();
  // Closing an OK/Cancel box answers Cancel; an OK box has no other answer.
  return box.clickedButton() == ok || buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
}

std::optional<std::vector<std::string>> QtUserServices::OpenFileDialog(const FileDialogOptions& options) {
  QFileDialog dialog(mainWindow_());
  Prepare(dialog, options);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // No file-must-exist test: a typed name of no file closes the dialog and is given back. Qt
  // has no such mode for several files.
  dialog.setFileMode(options.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::AnyFile);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<std::string> paths;
  for (const QString& path : dialog.selectedFiles()) paths.push_back(Utf8(path));
  return paths;
}

std::optional<std::string> QtUserServices::SaveFileDialog(const FileDialogOptions& options) {
  QFileDialog dialog(mainWindow_());
  Prepare(dialog, options);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!options.initialName.empty()) dialog.selectFile(Utf8(options.initialName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Utf8(dialog.selectedFiles().front());
}

void QtUserServices::SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(Utf8(text)); }

void QtUserServices::OpenWithDefaultHandler(const std::string& pathOrUrl) {
  // Its result is not looked at, as on Windows.
  QDesktopServices::openUrl(DefaultHandlerUrl(pathOrUrl));
}

QStringList QtNameFilters(const std::string& filter) {
  const QStringList parts = Utf8(filter).split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
    for (QString& pattern : patterns) {
      pattern = pattern.trimmed();
      if (pattern == u"*.*") pattern = QStringLiteral("*");
    }
    const QString joined = patterns.join(u' ');
    const QString& description = parts[i];
    const QString suffix = QLatin1Char('(') + joined + QLatin1Char(')');
    filters << (description.endsWith(suffix) ? description : description + QLatin1Char(' ') + suffix);
  }
  return filters;
}

QUrl DefaultHandlerUrl(const std::string& pathOrUrl) {
  const QString text = Utf8(pathOrUrl);
  return text.startsWith(u'/') ? QUrl::fromLocalFile(text) : QUrl(text, QUrl::StrictMode);
}

}  // namespace plat
