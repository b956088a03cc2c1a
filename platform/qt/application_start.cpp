// PrepareApplication.
#include "application_start.h"

#include "skin_style.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

void PrepareApplication() {
  skin::InstallBaseFont();
  // "qt" is Qt's catalogue of catalogues; it brings in the one of the widgets module.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (translator->load(QLocale::system(), QStringLiteral("qt"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}

}  // namespace plat
