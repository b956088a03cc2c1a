// What a user sees of the texts of a window: every control at the base font, every text within
// its control (text widths from the font's metrics against the control's content width), and
// no caption over the control that it labels. Each fault comes back as a line that names the
// control, so a test can show them all.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>

#include <string>
#include <vector>

namespace text_fit {

// QLineEdit keeps this many pixels free on either side of its text, inside its contents.
inline constexpr int kLineEditTextMargin = 2;

// The width that a line edit has for its text without scrolling it.
inline int ContentWidth(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.rect = edit.rect();
  option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
  return contents.marginsRemoved(edit.textMargins()).width() - 2 * kLineEditTextMargin;
}

// The width that a multi-line text has for each of its lines without a horizontal scroll.
inline int ContentWidth(const QPlainTextEdit& area) {
  return area.viewport()->width() - 2 * static_cast<int>(area.document()->documentMargin());
}

inline std::string Describe(const QWidget& control, const QString& text, int needed, int available) {
  return control.objectName().toStdString() + ": \"" + text.toStdString() + "\" needs " + std::to_string(needed) +
         " px, has " + std::to_string(available);
}

// The faults of every control under `root`; `pixelSize` and `family` give the base font.
inline std::vector<std::string> Faults(const QWidget& root, int pixelSize, const QString& family) {
  std::vector<std::string> faults;
  for (QWidget* control : root.findChildren<QWidget*>()) {
    if (control->objectName().isEmpty() || control->objectName().startsWith(QLatin1String("qt_"))) continue;
    const QString name = control->objectName();
    const QFontInfo font(control->font());
    if (font.pixelSize() != pixelSize || font.family() != family)
      faults.push_back(name.toStdString() + ": font " + font.family().toStdString() + " " +
                       std::to_string(font.pixelSize()) + " px");
    const QFontMetrics metrics(control->font());
    // The line edit scrolls once its text and the cursor after it no longer fit.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
      const int needed = metrics.horizontalAdvance(edit->text()) + 2;
      if (needed > ContentWidth(*edit)) faults.push_back(Describe(*edit, edit->text(), needed, ContentWidth(*edit)));
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(control)) {
      for (QTextBlock line = area->document()->begin(); line.isValid(); line = line.next()) {
        const int needed = metrics.horizontalAdvance(line.text());
        if (needed > ContentWidth(*area)) faults.push_back(Describe(*area, line.text(), needed, ContentWidth(*area)));
      }
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      const int needed = metrics.horizontalAdvance(label->text());
      if (needed > label->contentsRect().width())
        faults.push_back(Describe(*label, label->text(), needed, label->contentsRect().width()));
      if (QWidget* labelled = label->buddy(); labelled && label->geometry().intersects(labelled->geometry()))
        faults.push_back(name.toStdString() + " overlaps " + labelled->objectName().toStdString());
    } else if (auto* box = qobject_cast<QCheckBox*>(control)) {
      QStyleOptionButton option;
      option.initFrom(box);
      option.text = box->text();
      const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
      const int needed = metrics.horizontalAdvance(box->text());
      if (needed > text.width()) faults.push_back(Describe(*box, box->text(), needed, text.width()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      const int needed = metrics.horizontalAdvance(button->text());
      if (needed > button->contentsRect().width())
        faults.push_back(Describe(*button, button->text(), needed, button->contentsRect().width()));
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      QStyleOptionGroupBox option;
      option.initFrom(group);
      option.text = group->title();
      option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
      const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
      if (!group->rect().contains(title)) faults.push_back(name.toStdString() + ": title outside the box");
    }
  }
  return faults;
}

}  // namespace text_fit
