// PrepareApplication: the base font reaches every control, also one in a group box under a
// style sheet; Qt's own texts follow the locale of the environment (the test main prepares its
// application as the programs do; the locales are tried in a probe program of their own).
#include "skin_style.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PrepareApplication, EveryControlHasTheBaseFontAlsoInAGroupBoxUnderAStyleSheet) {
  QWidget window;
  auto* client = new QWidget(&window);
  client->setStyleSheet(skin::ControlStyleSheet({Qt::black, Qt::gray, Qt::green}));
  auto* tip = new QLabel(QStringLiteral("Tips"), client);
  auto* box = new QGroupBox(QStringLiteral("APK信息"), client);
  auto* caption = new QLabel(QStringLiteral("Min.SDK"), box);
  auto* edit = new QLineEdit(box);
  window.show();
  for (QWidget* control : {static_cast<QWidget*>(tip), static_cast<QWidget*>(box), static_cast<QWidget*>(caption),
                           static_cast<QWidget*>(edit)}) {
    SCOPED_TRACE(control->metaObject()->className());
    const QFontInfo font(control->font());
    EXPECT_EQ(font.family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(font.pixelSize(), 11);
  }
}

std::vector<std::string> ProbeTexts(const char* lang) {
  QProcess probe;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("LANG"), QString::fromLatin1(lang));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  probe.setProcessEnvironment(environment);
  probe.start(QStringLiteral(TESTBIN_DIR "/qt_texts_probe"), {});
  if (!probe.waitForFinished(30000) || probe.exitCode() != 0) return {"probe failed"};
  std::vector<std::string> lines;
  for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
    lines.push_back(line.toStdString());
  return lines;
}

// The message box's OK and Cancel, the open dialog's "Look in:" and "File name:".
TEST(PrepareApplication, QtsOwnTextsFollowTheLocaleOfTheEnvironment) {
  struct Case {
    const char* lang;
    std::vector<std::string> texts;
  } cases[] = {
      {"zh_CN.UTF-8", {"确定", "取消", "查找范围：", "文件名称(&N)："}},
      {"de_DE.UTF-8", {"OK", "Abbrechen", "Suchen in:", "Datei&name:"}},
      {"C.UTF-8", {"OK", "Cancel", "Look in:", "File &name:"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ProbeTexts(c.lang), c.texts) << c.lang;
}

}  // namespace
