#include "desktop/look.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

#include "desktop/accessibility.h"
#include "desktop/icon_pixels.h"

namespace vornal::desktop {

void setUpLook(QApplication& application) {
  QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
  QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
    QApplication::setStyle(fusion);
    // The style's own palette, not the desktop theme's: the system colours look the same everywhere.
    QApplication::setPalette(fusion->standardPalette());
  }
  QFont font(QString::fromLatin1(kDefaultFontName));
  font.setPointSizeF(kDefaultFontSize);
  QApplication::setFont(font);
  application.setQuitOnLastWindowClosed(true);
  QIcon icon;
  for (const IconPixels& size : windowIconPixels()) {
    // The image only wraps the pixel array; converting it to a pixmap makes the copy the icon
    // keeps.
    icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(size.pixels), size.size,
                                             size.size, QImage::Format_ARGB32_Premultiplied)));
  }
  QApplication::setWindowIcon(icon);
  installAccessibility();
}

QFont scaledFont(const forms::Font& font, double scale, double logicalDpi) {
  const bool named = !font.name.empty();
  QFont f(named ? QString::fromStdString(font.name) : QString::fromLatin1(kDefaultFontName));
  // A size without a name is ignored, and a named font without a positive size gets the default
  // size.
  const double points = named && font.size > 0 ? font.size : kDefaultFontSize;
  // 8 points at scale 1 on a 120 dpi screen become 6.4 points, the same 10.67 pixels as 8 points
  // at 96 dpi.
  f.setPointSizeF(points * scale * 96.0 / (logicalDpi > 0 ? logicalDpi : 96.0));
  f.setBold(font.bold);
  f.setItalic(font.italic);
  // Whole-pixel glyph positions would make the captions' runs of blanks drift from the layout.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

QFont fittedFont(QFont font, double heightPixels) {
  if (heightPixels <= 0) return font;
  // A line's height is not quite proportional to the size: a few steps close in from above.
  for (int step = 0; step < 8; ++step) {
    const double line = QFontMetricsF(font).height();
    if (line <= heightPixels) break;
    font.setPointSizeF(font.pointSizeF() * std::min(heightPixels / line, 0.98));
  }
  return font;
}

}  // namespace vornal::desktop
