// Prints Qt's own texts as a program prepared like pravina and sorquel shows them, one a line:
// the buttons of an OK/Cancel message box, then the captions "Look in:" and "File name:" of the
// open dialog. The texts follow the locale of the environment it runs in.
#include "application_start.h"
#include "qt_user_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {
void Print(const QString& text) { std::printf("%s\n", text.toUtf8().constData()); }
}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  plat::PrepareApplication();
  plat::QtUserServices services([] { return nullptr; });

  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) QApplication::exit(1);
    Print(box->button(QMessageBox::Ok)->text());
    Print(box->button(QMessageBox::Cancel)->text());
    box->button(QMessageBox::Cancel)->click();
  });
  services.MessageBox("text", "caption", plat::MsgIcon::Information, plat::MsgButtons::OkCancel, plat::MsgOwner::None);

  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) QApplication::exit(1);
    Print(dialog->labelText(QFileDialog::LookIn));
    Print(dialog->labelText(QFileDialog::FileName));
    dialog->reject();
  });
  services.OpenFileDialog({});
  return 0;
}
