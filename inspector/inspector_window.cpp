// TForm2: start-up, close, dropped files, and the controls as the inspection routines see them.
#include "inspector_window.h"

#include "app_error.h"
#include "application.h"
#include "association.h"
#include "desktop_folder.h"
#include "handler_boundary.h"
#include "icon_save.h"
#include "image_decoder.h"
#include "inspector_frame.h"
#include "inspector_handlers.h"
#include "process_end.h"
#include "program_folder.h"
#include "site_addresses.h"
#include "skin_style.h"
#include "stay_on_top.h"
#include "temp_copy.h"
#include "inspector_window_testing.h"
#include "update_check.h"
#include "window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace inspector {

// The constructor sets this before anything else, and the destructor clears it only while it still
// names this window; main's user services read it to find the window.
TForm2* Form2 = nullptr;

namespace {

// A function-local static, filled from site::StatisticsPage on its first call, so
// OverrideStatisticsPage can replace the address before FormCreate navigates to it.
std::string& StatisticsPage() {
  static std::string address = site::StatisticsPage;
  return address;
}

// The std::string texts are UTF-8; passing the size explicitly keeps any embedded NUL characters.
QString Utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

// Order matters: CreateControls makes the controls that ConnectHandlers wires up. FormCreate
// navigates WebBrowser1 and writes to the controls, so it runs last, through the handler boundary.
TForm2::TForm2(std::vector<std::string> params)
    : skin::TMainWindow(InspectorFrame(), /*oneHandlerAtATime=*/false), params_(std::move(params)) {
  Form2 = this;
  // The taskbar shows the application title.
  setWindowTitle(Utf8(plat::ApplicationTitle()));
  CreateControls();
  PassDropsToWindow();
  ConnectHandlers();
  // Centred on the screen when first shown.
  if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
  plat::RunHandler([this] { FormCreate(); });
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::ConnectHandlers() {
  // WebBrowser1 is created here rather than with the other controls, and its page-loaded callback
  // also runs through Handle.
  WebBrowser1 = new plat::WebBrowser(this, [this](const std::string& url, const std::string& text) {
    Handle([&] { WebBrowser1DocumentComplete(url, text); });
  });
  connect(MlSkinButton1, &QPushButton::clicked, this, [this] { Handle(RegisterApkAssociation); });
  connect(MlSkinButton2, &QPushButton::clicked, this, [this] { Handle(UnregisterApkAssociation); });
  connect(MlURLButton1, &QPushButton::clicked, this, [this] { Handle(MlURLButton1Click); });
  connect(MlURLButton2, &QPushButton::clicked, this, [this] { Handle(Image2Click); });
  // The desktop folder is looked up again at each click.
  connect(N1, &QAction::triggered, this, [this] { Handle([this] { N1Click(*this, plat::DesktopFolder()); }); });
  connect(N2, &QAction::triggered, this, [this] { Handle([this] { N2Click(*this, plat::DesktopFolder()); }); });
  connect(MlSkinCheckBox1, &QCheckBox::clicked, this,
          [this](bool checked) { Handle([&] { plat::SetStayOnTop(this, checked); }); });
}

// A missing companion file ends the process with code 0 before the buffer or AppDir exists. Both
// are in place before ActOnCommandLine may inspect a package named on the command line.
void TForm2::FormCreate() {
  WebBrowser1->Navigate(StatisticsPage());
  const QList<QScreen*> monitors = QGuiApplication::screens();
  // Moves the window so its frame lies fully on the first monitor Qt lists; with no monitors it
  // keeps its centred place.
  if (!monitors.isEmpty()) move(FullyVisiblePlace(frameGeometry(), monitors.front()->geometry()));
  if (!CheckCompanionFiles()) plat::EndProcessNow(0);
  SharedMemStream = std::make_unique<TMemoryStream>();
  AppDir = plat::ProgramFolder();
  setAcceptDrops(true);
  SetLabel10("");
  // EndProcess follows the registerfiletype, unregisterfiletype and copypname modes.
  if (ActOnCommandLine(*this, params_) == TAfterCommandLine::EndProcess) plat::EndProcessNow(0);
}

void TForm2::FormClose() {
  SharedMemStream.reset();
  RemoveTemporaryFolder();
}

void TForm2::WMDropFiles(const std::vector<std::string>& files) { DropFiles(*this, files); }

// TEdit values count from 1: value 1 gives edits_[0], MlSkinEdit1. Value 0 wraps to a huge index
// and, like any value above 9, makes at() throw std::out_of_range.
QLineEdit* TForm2::Edit(TEdit edit) const { return edits_.at(static_cast<size_t>(edit) - 1); }

void TForm2::SetEditText(TEdit edit, const std::string& text) {
  QLineEdit* control = Edit(edit);
  control->setText(Utf8(text));
  // Cursor at 0 so a text longer than the edit shows its start.
  control->setCursorPosition(0);
}

std::string TForm2::EditText(TEdit edit) const { return Utf8(Edit(edit)->text()); }

void TForm2::SetLabel10(const std::string& text) {
  Label10Control->setText(Utf8(text));
  // Labels take the size of their text, so the size is recomputed for each new text.
  Label10Control->adjustSize();
}

std::string TForm2::Label10() const { return Utf8(Label10Control->text()); }

void TForm2::HidePlaceholder() { MlSkinLabel2->hide(); }

void TForm2::ClearPermissionList() { MlSkinListBox1->clear(); }

void TForm2::AddPermissionLine(const std::string& line) { MlSkinListBox1->addItem(Utf8(line)); }

void TForm2::ClearPicture() {
  picture_ = QImage();
  pictureBytes_.clear();
  Image3->clear();
}

// Clearing first means a failed decode leaves no picture at all when the EAppError is thrown. The
// raw bytes are kept beside the decoded image for PictureBytes.
void TForm2::AssignPicture(std::string_view bytes) {
  ClearPicture();
  QImage image = plat::DecodeImage(bytes);
  if (image.isNull()) throw EAppError("Invalid image");
  picture_ = std::move(image);
  pictureBytes_ = std::string(bytes);
  Image3->setPixmap(QPixmap::fromImage(picture_));
}

bool TForm2::PictureEmpty() const { return picture_.isNull(); }
int TForm2::PictureWidth() const { return picture_.width(); }
int TForm2::PictureHeight() const { return picture_.height(); }
std::string TForm2::PictureBytes() const { return pictureBytes_; }

void TForm2::RepaintNow() { repaint(); }

void TForm2::PostToGui(std::function<void()> call) {
  QMetaObject::invokeMethod(
      this,
      [this, call = std::move(call)] {
        // Queued calls run later on the event loop; one that arrives after the window has closed
        // is dropped.
        if (!Closed()) call();
      },
      Qt::QueuedConnection);
}

void OverrideStatisticsPage(const std::string& address) { StatisticsPage() = address; }

}  // namespace inspector
