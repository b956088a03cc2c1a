// TForm2: creation, close, drops, the wiring of the handlers, and the controls as the handlers
// see them. Texts enter the fields and the report area with "\n" as their only line break.
#include "checker_window.h"

#include "application.h"
#include "checker_handlers.h"
#include "checker_pictures.h"
#include "handler_boundary.h"
#include "skin_style.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>

namespace checker {

TForm2* Form2 = nullptr;

namespace {

const QColor TitleBarColour(250, 177, 121);

skin::FrameSettings CheckerFrame() {
  skin::FrameSettings frame;
  frame.clientSize = QSize(kCheckerWidth, kShortHeight - TForm2::TitleBarHeight);
  frame.titleBarHeight = TForm2::TitleBarHeight;
  frame.titleBarColour = TitleBarColour;
  frame.bodyColour = QColor(255, 251, 240);
  frame.title = QStringLiteral("Sorquel V1.0");
  frame.titlePlace = QPoint(22, 5);
  frame.titlePixelSize = 11;
  frame.titleTextColour = Qt::white;
  frame.buttons = {{skin::TitleButtonKind::Close, 45, 3}};
  return frame;
}

// CR LF and a lone CR become "\n", the line break of the Qt controls; nothing else changes.
QString ControlText(const std::string& text) {
  QString out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(u'\r', u'\n');
  return out;
}

std::string Utf8(const QString& text) { return text.toUtf8().toStdString(); }

// A multi-line control's text with "\n" between its lines. Unlike toPlainText(), it keeps
// no-break spaces as they are.
QString PlainText(const QPlainTextEdit* edit) {
  QString text = edit->document()->toRawText();
  for (QChar& c : text)
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == QChar(0xfdd0) || c == QChar(0xfdd1))
      c = u'\n';
  return text;
}

QString ColourSheet(TLabelColour colour) {
  switch (colour) {
    case TLabelColour::Black: return QStringLiteral("color: rgb(0, 0, 0);");
    case TLabelColour::Green: return QStringLiteral("color: rgb(0, 128, 0);");
    case TLabelColour::Red: return QStringLiteral("color: rgb(255, 0, 0);");
  }
  return {};
}

}  // namespace

TForm2::TForm2() : skin::TMainWindow(CheckerFrame(), /*oneHandlerAtATime=*/true) {
  Form2 = this;
  // The taskbar shows the application title.
  setWindowTitle(QString::fromStdString(plat::ApplicationTitle()));
  CreateControls();
  PassDropsToWindow();
  SetCaptionPicture(CaptionBarPicture(), QPoint(4, 5), [this] { Handle([this] { MlSkinNCImage1LMouseDown(*this); }); });
  ConnectHandlers();
  plat::RunHandler([this] { FormCreate(); });
  // In the middle of the whole desktop, with the size that FormCreate gave.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect desktop = screen->virtualGeometry();
    move(desktop.left() + (desktop.width() - width()) / 2, desktop.top() + (desktop.height() - height()) / 2);
  }
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormCreate() {
  SetWindowSize(kCheckerWidth, kShortHeight);
  SetResultText("");
  SetResultColour(TLabelColour::Black);
  setAcceptDrops(true);
  SharedMemStream = std::make_unique<TMemoryStream>();
}

void TForm2::FormClose() { SharedMemStream.reset(); }

void TForm2::WMDropFiles(const std::vector<std::string>& files) { DropFiles(*this, *SharedMemStream, files); }

void TForm2::ConnectHandlers() {
  auto onClick = [this](QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] { Handle(handler); });
  };
  onClick(MlSkinImageButton1, [this] { MlSkinImageButton1Click(*this, *SharedMemStream); });
  onClick(MlSkinImageButton2, [this] { MlSkinImageButton2Click(*this); });
  onClick(MlURLButton2, [this] { MlSkinImageButton2Click(*this); });
  onClick(MlURLButton1, [this] { MlURLButton1Click(*this); });
  onClick(MlSkinSwitchButton1, [this] { MlSkinSwitchButton1Click(*this); });
  onClick(MlSkinColorButton1, [this] { MlSkinColorButton1Click(*this); });
  onClick(MlSkinColorButton2, [this] { MlSkinColorButton2Click(*this); });
  onClick(MlSkinColorButton3, [this] { MlSkinColorButton3Click(*this); });
}

std::string TForm2::PathText() const { return Utf8(MlSkinEdit1->text()); }

void TForm2::SetPathText(const std::string& text) {
  MlSkinEdit1->setText(ControlText(text));
  MlSkinEdit1->setCursorPosition(0);
}

std::string TForm2::FingerprintText() const { return Utf8(PlainText(MlSkinEdit2)); }

void TForm2::SetFingerprintText(const std::string& text) { MlSkinEdit2->setPlainText(ControlText(text)); }

std::string TForm2::ReferenceText() const { return Utf8(MlSkinEdit3->text()); }

void TForm2::SetReferenceText(const std::string& text) {
  MlSkinEdit3->setText(ControlText(text));
  MlSkinEdit3->setCursorPosition(0);
}

void TForm2::SetResultText(const std::string& text) { MlSkinLabel4->setText(ControlText(text)); }

void TForm2::SetResultColour(TLabelColour colour) {
  resultColour_ = colour;
  MlSkinLabel4->setStyleSheet(ColourSheet(colour));
}

bool TForm2::SwitchOn() const { return MlSkinSwitchButton1->isChecked(); }

std::string TForm2::ReportText() const { return Utf8(PlainText(MlSkinMemoEx1)); }

void TForm2::SetReportText(const std::string& text) {
  const QString next = ControlText(text), now = PlainText(MlSkinMemoEx1);
  if (now.isEmpty() || !next.startsWith(now)) {
    MlSkinMemoEx1->setPlainText(next);
    return;
  }
  // New lines at the end: added there, and the report shows its end, as the memo's line list
  // does when a line is added.
  QTextCursor end(MlSkinMemoEx1->document());
  end.movePosition(QTextCursor::End);
  end.insertText(next.mid(now.size()));
  MlSkinMemoEx1->setTextCursor(end);
  MlSkinMemoEx1->ensureCursorVisible();
}

int TForm2::WindowHeight() const { return height(); }

void TForm2::SetWindowSize(int width, int height) { SetClientSize(QSize(width, height - TitleBarHeight)); }

}  // namespace checker
