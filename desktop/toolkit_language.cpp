#include "desktop/toolkit_language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vornal::desktop {

bool speakItalianInToolkitTexts(QApplication& application) {
  auto* translator = new QTranslator(&application);
  // "qtbase" holds the widgets' texts; the console is Italian in every session, so not the session's locale.
  if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace vornal::desktop
