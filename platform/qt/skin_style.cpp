// SkinFont and ControlStyleSheet.
#include "skin_style.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

namespace skin {

namespace {
// Where Debian's fonts-wine puts its Tahoma, whose metrics are those of the Windows font.
const char* const TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};
}  // namespace

QFont SkinFont(int pixelSize) {
  QFont font;
  // Families are tried in order per character, so the Chinese characters that Tahoma lacks come
  // from the second family.
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setStyleHint(QFont::SansSerif);
  // A pixel size keeps the character height the same whatever the screen's dots per inch.
  font.setPixelSize(pixelSize);
  return font;
}

void InstallBaseFont() {
  // Only files that exist are added, so without the package the family list falls through to the
  // other faces.
  for (const char* file : TahomaFiles)
    if (QFile::exists(QString::fromLatin1(file))) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
  // The fonts are added first so that the application font can match the added Tahoma.
  QApplication::setFont(SkinFont(kBaseFontPixelSize));
}

QString ControlStyleSheet(const ControlColours& colours) {
  // name() gives "#rrggbb", so any alpha in the colours is dropped.
  const QString text = colours.text.name(), border = colours.border.name(), accent = colours.accent.name();
  // %1 is the text colour, %2 the border and %3 the accent; each one replaces every marker with
  // its number.
  return QStringLiteral(
             "QLabel { background: transparent; color: %1; }"
             "QLineEdit, QPlainTextEdit, QListWidget {"
             " background: white; color: %1; border: 1px solid %2; selection-background-color: %3;"
             " selection-color: white; }"
             "QLineEdit:disabled { background: white; }"
             "QListWidget::item:selected { background: %3; color: white; }"
             "QGroupBox { border: 1px solid %2; border-radius: 3px; margin-top: 6px; color: %1; }"
             "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 2px; }"
             "QCheckBox { background: transparent; color: %1; spacing: 4px; }"
             "QCheckBox::indicator { width: 11px; height: 11px; border: 1px solid %2; background: white; }"
             "QCheckBox::indicator:hover { border-color: %3; }"
             "QCheckBox::indicator:checked { border: 1px solid %3; }"
             "QMenu { background: white; color: %1; border: 1px solid %2; padding: 2px; }"
             "QMenu::item { padding: 4px 18px; }"
             "QMenu::item:selected { background: %3; color: white; }")
      .arg(text, border, accent);
}

}  // namespace skin
