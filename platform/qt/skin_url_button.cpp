// TSkinUrlButton.
#include "skin_url_button.h"

namespace skin {

TSkinUrlButton::TSkinUrlButton(const QString& caption, QColor normalColour, QWidget* parent)
    : QPushButton(caption, parent) {
  setFlat(true);
  setCursor(Qt::PointingHandCursor);
  setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; color: %1;"
                               " text-align: left; }"
                               "QPushButton:hover { color: %2; }")
                    .arg(normalColour.name(), HotColour.name()));
}

}  // namespace skin
