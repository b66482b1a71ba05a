// The toolkit's own texts in Italian: the file dialog's labels and the standard buttons, as an operator of
// the Italian console reads them, whatever the session's language.
#include <QApplication>
#include <QFile>
#include <QLibraryInfo>

#include <gtest/gtest.h>

#include "desktop/toolkit_language.h"

namespace vornal::desktop {
namespace {

TEST(ToolkitLanguage, TheFileDialogAndTheButtonsSpeakItalian) {
  int argc = 1;
  char name[] = "toolkit_language_test";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFile::exists(translations + QStringLiteral("/qtbase_it.qm")))
    GTEST_SKIP() << "no Italian translation of the toolkit (Debian qt6-translations-l10n)";
  ASSERT_TRUE(speakItalianInToolkitTexts(application));
  for (const auto& [context, english] :
       {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "Show &hidden files"},
        std::pair{"QPlatformTheme", "Cancel"}}) {
    const QString shown = QCoreApplication::translate(context, english);
    EXPECT_NE(shown, QString::fromLatin1(english)) << context << ": " << english;
    EXPECT_FALSE(shown.isEmpty());
  }
}

}  // namespace
}  // namespace vornal::desktop
