// The font warm-up's thread ends in every order of the program's start: without the toolkit (the program
// ends before it), with it, and when told of it only as it ends. A thread left waiting would hang the test;
// one left using the toolkit after the warm-up's end would be caught by the sanitizers.
#include "desktop/font_warm_up.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <memory>

#include "desktop/look.h"

namespace vornal::desktop {
namespace {

TEST(FontWarmUp, EndsWithoutTheToolkit) {
  for (int i = 0; i < 20; ++i) {
    const FontWarmUp fonts(kDefaultFontName);
  }
}

TEST(FontWarmUp, EndsOnceTheToolkitStartedWhenEverItIsTold) {
  int argc = 1;
  char name[] = "font_warm_up_test";
  char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  const QFont font(QString::fromLatin1(kDefaultFontName));
  const QString caption = QStringLiteral("CONFIGURAZIONE  IMPOSTATA:");
  double width = -1;
  for (int i = 0; i < 20; ++i) {
    {
      FontWarmUp fonts(kDefaultFontName);
      fonts.toolkitStarted();
    }
    // The same font measures the same after each warm-up: nothing of the thread's fonts was left behind
    // for this one.
    const double now = QFontMetricsF(font).horizontalAdvance(caption);
    EXPECT_GT(now, 0);
    if (width >= 0) {
      EXPECT_EQ(now, width);
    }
    width = now;
  }
}

}  // namespace
}  // namespace vornal::desktop
