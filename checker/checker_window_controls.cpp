// The controls of the checker window at their places, with their captions and colours. Places
// are left, top, width and height in pixels of the client area; labels take the size of their
// text.
#include "checker_window.h"

#include "checker_pictures.h"
#include "control_place.h"
#include "skin_style.h"

namespace checker {

namespace {

// The colour buttons: white captions on a deeper shade of the title bar's orange.
const skin::ButtonColours ColourButtonColours{QColor(239, 135, 64), QColor(247, 158, 94), QColor(214, 112, 44),
                                              QColor(200, 190, 180)};

using skin::Place;

QLabel* Caption(QWidget* parent, const char* name, const char* text, int left, int top) {
  return Place(new QLabel(QString::fromUtf8(text), parent), name, left, top);
}

// A multi-line text with scroll bars that show only when the text needs them.
QPlainTextEdit* TextArea(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* area = Place(new QPlainTextEdit(parent), name, left, top, width, height);
  area->setLineWrapMode(QPlainTextEdit::NoWrap);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // As the memo of the class library: Tab moves the focus on and types no tab character.
  area->setTabChangesFocus(true);
  return area;
}

}  // namespace

void TForm2::CreateControls() {
  QWidget* client = Client();
  client->setStyleSheet(skin::ControlStyleSheet({Qt::black, QColor(214, 190, 160), QColor(239, 135, 64)}));

  MlSkinLabel6 = Caption(client, "MlSkinLabel6", "文件路径", 21, 8);
  MlSkinLabel1 = Caption(client, "MlSkinLabel1", "提示：支持多文件拖拽", 241, 8);
  MlSkinEdit1 = Place(new QLineEdit(client), "MlSkinEdit1", 24, 32, 337, 26);
  MlSkinEdit1->setReadOnly(true);
  MlSkinEdit1->setEnabled(false);
  MlSkinEdit1->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(204, 204, 204); }"));
  skin::NameByCaption(MlSkinEdit1, MlSkinLabel6);
  MlSkinImageButton1 = Place(new skin::TSkinImageButton(OpenFilePicture(), client), "MlSkinImageButton1", 376, 37, 17, 17);
  MlSkinImageButton1->setAccessibleName(QStringLiteral("打开APK文件"));
  MlURLButton1 = Place(new skin::TSkinUrlButton(QStringLiteral("打开"), Qt::black, client), "MlURLButton1", 399, 37, 24, 13);

  MlSkinLabel2 = Caption(client, "MlSkinLabel2", "签名MD5", 24, 72);
  MlSkinEdit2 = TextArea(client, "MlSkinEdit2", 24, 91, 337, 50);
  skin::NameByCaption(MlSkinEdit2, MlSkinLabel2);
  MlSkinImageButton2 = Place(new skin::TSkinImageButton(CopyPicture(), client), "MlSkinImageButton2", 376, 96, 25, 34);
  MlSkinImageButton2->setAccessibleName(QStringLiteral("复制签名MD5"));
  MlURLButton2 = Place(new skin::TSkinUrlButton(QStringLiteral("复制"), Qt::black, client), "MlURLButton2", 407, 104, 24, 13);
  MlSkinSwitchButton1 = Place(new skin::TSkinSwitchButton(SwitchOnPicture(), SwitchOffPicture(), client),
                              "MlSkinSwitchButton1", 367, 136, 34, 18);
  MlSkinLabel5 = Caption(client, "MlSkinLabel5", "作为对比签名", 407, 136);
  skin::NameByCaption(MlSkinSwitchButton1, MlSkinLabel5);

  MlSkinLabel3 = Caption(client, "MlSkinLabel3", "对比签名MD5", 24, 160);
  MlSkinLabel4 = Place(new QLabel(client), "MlSkinLabel4", 301, 160, 60, 13);
  MlSkinLabel4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  MlSkinEdit3 = Place(new QLineEdit(client), "MlSkinEdit3", 24, 192, 337, 26);
  skin::NameByCaption(MlSkinEdit3, MlSkinLabel3);
  MlSkinColorButton1 = Place(new skin::TSkinButton(QStringLiteral("比较"), ColourButtonColours, client),
                             "MlSkinColorButton1", 376, 188, 80, 30);

  MlSkinMemoEx1 = TextArea(client, "MlSkinMemoEx1", 24, 248, 441, 193);
  MlSkinMemoEx1->setAccessibleName(QStringLiteral("检查结果"));
  MlSkinColorButton2 = Place(new skin::TSkinButton(QStringLiteral("另存为"), ColourButtonColours, client),
                             "MlSkinColorButton2", 24, 472, 80, 30);
  MlSkinColorButton3 = Place(new skin::TSkinButton(QStringLiteral("隐藏"), ColourButtonColours, client),
                             "MlSkinColorButton3", 376, 464, 80, 30);
}

}  // namespace checker
