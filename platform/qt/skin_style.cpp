// SkinFont and ControlStyleSheet.
#include "skin_style.h"

namespace skin {

QFont SkinFont(int pixelSize) {
  QFont font(QStringLiteral("Tahoma"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

QString ControlStyleSheet(const ControlColours& colours) {
  const QString text = colours.text.name(), border = colours.border.name(), accent = colours.accent.name();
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
             "QCheckBox::indicator:checked { border: 1px solid %3; background: qradialgradient(cx: 0.5, cy: 0.5,"
             " radius: 0.6, fx: 0.5, fy: 0.5, stop: 0 %3, stop: 0.55 %3, stop: 0.6 white, stop: 1 white); }"
             "QMenu { background: white; color: %1; border: 1px solid %2; padding: 2px; }"
             "QMenu::item { padding: 4px 18px; }"
             "QMenu::item:selected { background: %3; color: white; }")
      .arg(text, border, accent);
}

}  // namespace skin
