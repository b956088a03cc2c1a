// The controls of the inspector window at their places, with their texts and hints. Places are
// left, top, width and height in pixels of the client area; inside a group box, of the box.
// Labels take the size of their text.
#include "inspector_window.h"

#include "control_place.h"
#include "skin_check_box.h"
#include "skin_style.h"

namespace inspector {

namespace {

// The green shared by the style sheet's accent, the skin buttons and the check box.
const QColor TitleBarGreen(66, 183, 106);

// The four colours both skin buttons are drawn with, TitleBarGreen first.
const skin::ButtonColours ButtonColours{TitleBarGreen, QColor(92, 204, 132), QColor(44, 148, 82),
                                        QColor(178, 178, 178)};

using skin::Place;

// Placed with no width or height, so the label takes the size of its text; the tooltip is set only
// when a hint is given.
QLabel* Caption(QWidget* parent, const char* name, const char* text, int left, int top, const char* hint = nullptr) {
  auto* label = Place(new QLabel(QString::fromUtf8(text), parent), name, left, top);
  if (hint) label->setToolTip(QString::fromUtf8(hint));
  return label;
}

// A read-only edit, named for assistive technology by its caption beside it.
QLineEdit* ReadOnlyEdit(QLabel* caption, const char* name, int left, int top, int width) {
  // The edit shares its caption's parent, so both use the same coordinates; every edit is 20
  // pixels high.
  auto* edit = Place(new QLineEdit(caption->parentWidget()), name, left, top, width, 20);
  edit->setReadOnly(true);
  skin::NameByCaption(edit, caption);
  return edit;
}

}  // namespace

void TForm2::CreateControls() {
  QWidget* client = Client();
  // Child widgets inherit this style sheet. The popup menu is parented to the window rather than
  // the client, so it copies the sheet further down.
  client->setStyleSheet(skin::ControlStyleSheet({Qt::black, QColor(190, 190, 190), TitleBarGreen}));

  MlSkinLabel1 = Place(new QLabel(QStringLiteral("Tips:拖文件到窗口即可检查apk信息"), client), "MlSkinLabel1", 85, 2);

  // Controls created with apk as parent are placed relative to this box; for example, Label1 at
  // 18,15 lies at 40,25 in the client.
  MlSkinGroupBox2 = Place(new QGroupBox(QStringLiteral("APK信息"), client), "MlSkinGroupBox2", 22, 10, 322, 243);
  QWidget* apk = MlSkinGroupBox2;
  Label1 = Caption(apk, "Label1", "包名", 18, 15, "Package Name");
  MlSkinEdit1 = ReadOnlyEdit(Label1, "MlSkinEdit1", 63, 19, 231);
  Label2 = Caption(apk, "Label2", "名称", 18, 48);
  MlSkinEdit2 = ReadOnlyEdit(Label2, "MlSkinEdit2", 63, 45, 231);
  Label5 = Caption(apk, "Label5", "证书MD5", 12, 78);
  MlSkinEdit5 = ReadOnlyEdit(Label5, "MlSkinEdit5", 63, 75, 231);
  Label3 = Caption(apk, "Label3", "版本号", 12, 104, "Version");
  MlSkinEdit3 = ReadOnlyEdit(Label3, "MlSkinEdit3", 63, 101, 161);
  Label4 = Caption(apk, "Label4", "内部版本号", 3, 130, "Version Code");
  MlSkinEdit4 = ReadOnlyEdit(Label4, "MlSkinEdit4", 63, 127, 161);
  Label9 = Caption(apk, "Label9", "Min.SDK", 15, 155);
  MlSkinEdit9 = ReadOnlyEdit(Label9, "MlSkinEdit9", 63, 151, 161);
  // Scaled contents stretch any icon to 60 by 57 pixels, so Label10 is what shows the icon's real
  // pixel size.
  Image3 = Place(new QLabel(apk), "Image3", 230, 101, 60, 57);
  Image3->setScaledContents(true);
  Image3->setToolTip(QStringLiteral("右键菜单选择保存logo文件"));
  // The starting text "Label10" is replaced by an empty text in FormCreate.
  Label10Control = Caption(apk, "Label10", "Label10", 238, 158);
  Label10Control->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // The permission rows lie inside the box too: at client places they would cover the rows above.
  Label11 = Caption(apk, "Label11", "权限要求", 13, 192);
  // At 177 plus 51 the list ends at 228, inside the box's 243-pixel height.
  MlSkinListBox1 = Place(new QListWidget(apk), "MlSkinListBox1", 63, 177, 230, 51);
  skin::NameByCaption(MlSkinListBox1, Label11);

  MlSkinGroupBox1 = Place(new QGroupBox(QStringLiteral("文件信息"), client), "MlSkinGroupBox1", 22, 257, 315, 98);
  QWidget* file = MlSkinGroupBox1;
  Label6 = Caption(file, "Label6", "文件名", 15, 10);
  MlSkinEdit6 = ReadOnlyEdit(Label6, "MlSkinEdit6", 63, 5, 231);
  Label7 = Caption(file, "Label7", "MD5", 21, 32);
  MlSkinEdit7 = ReadOnlyEdit(Label7, "MlSkinEdit7", 63, 29, 231);
  Label8 = Caption(file, "Label8", "大小", 21, 56);
  MlSkinEdit8 = ReadOnlyEdit(Label8, "MlSkinEdit8", 63, 55, 231);

  // Only the two buttons and the microblog button sit in this box. The check box and home-page
  // button below are parented to the client, so their places are client coordinates.
  MlSkinGroupBox3 = Place(new QGroupBox(QStringLiteral("其他"), client), "MlSkinGroupBox3", 22, 353, 312, 81);
  QWidget* other = MlSkinGroupBox3;
  MlSkinButton1 = Place(new skin::TSkinButton(QStringLiteral("关联APK"), ButtonColours, other), "MlSkinButton1", 37, 3, 98, 32);
  MlSkinButton2 = Place(new skin::TSkinButton(QStringLiteral("取消关联"), ButtonColours, other), "MlSkinButton2", 199, 3, 91, 32);
  MlURLButton2 = Place(new skin::TSkinUrlButton(QStringLiteral("官方微博"), Qt::black, other), "MlURLButton2", 230, 47, 48, 13);

  MlSkinCheckBox1 = Place(new skin::TSkinCheckBox(QStringLiteral("窗体置顶"), TitleBarGreen, client), "MlSkinCheckBox1",
                          51, 414, 68, 17);
  MlURLButton1 = Place(new skin::TSkinUrlButton(QStringLiteral("官方主页"), Qt::black, client), "MlURLButton1", 160, 415, 48, 13);

  // The placeholder lies over the icon's place, above the group box.
  MlSkinLabel2 = Place(new QLabel(QStringLiteral("logo"), client), "MlSkinLabel2", 272, 148);
  MlSkinLabel2->raise();

  // Parented to the window, so the menu is freed with it.
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->setStyleSheet(client->styleSheet());
  N1 = PopupMenu1->addAction(QStringLiteral("以包名命名"));
  N1->setObjectName(QStringLiteral("N1"));
  N2 = PopupMenu1->addAction(QStringLiteral("以软件名称命名"));
  N2->setObjectName(QStringLiteral("N2"));
  // A right click emits customContextMenuRequested with a point in Image3's coordinates, which is
  // mapped to the screen for the popup.
  Image3->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(Image3, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenu1->popup(Image3->mapToGlobal(at)); });

  // The order follows the TEdit numbering that Edit relies on: entry k-1 holds MlSkinEditk, so
  // TEdit 9 reaches MlSkinEdit9.
  edits_ = {MlSkinEdit1, MlSkinEdit2, MlSkinEdit3, MlSkinEdit4, MlSkinEdit5,
            MlSkinEdit6, MlSkinEdit7, MlSkinEdit8, MlSkinEdit9};
}

}  // namespace inspector
