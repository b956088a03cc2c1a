// session_end_probe KIND: waits in a modal dialog of KIND until the session's end answers it; a
// SIGTERM raised once the wait has begun ends the session. Ends with 0 when the dialog was
// answered as by its close button, 1 with any other answer, 2 for an unknown KIND. KIND is
// "message_box", "file_dialog" (Qt's own file dialog) or "theme_dialog": a dialog that, as one
// that a platform theme shows for Qt, shows a window of its own in its place and is not visible
// as a widget while it waits.
#include "session_end.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <csignal>
#include <memory>
#include <string>

namespace {

class ThemeDialog : public QDialog {
 public:
  void setVisible(bool visible) override {
    themeWindow_.setVisible(visible);
    if (!visible) QDialog::setVisible(false);
  }

 private:
  QWidget themeWindow_;
};

std::unique_ptr<QDialog> Dialog(const std::string& kind) {
  if (kind == "message_box") return std::make_unique<QMessageBox>(QMessageBox::Critical, "Probe", "A box");
  if (kind == "file_dialog") {
    auto dialog = std::make_unique<QFileDialog>();
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    return dialog;
  }
  if (kind == "theme_dialog") return std::make_unique<ThemeDialog>();
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const std::unique_ptr<QDialog> dialog = Dialog(argc > 1 ? argv[1] : "");
  if (!dialog) return 2;
  plat::CatchSessionEnd();
  QTimer::singleShot(0, [] { raise(SIGTERM); });
  return dialog->exec() == QDialog::Rejected ? 0 : 1;
}
