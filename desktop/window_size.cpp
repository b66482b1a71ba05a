#include "desktop/window_size.h"

#include <algorithm>
#include <cmath>

#include "desktop/layout_scale.h"
#include "desktop/look.h"

namespace vornal::desktop {
namespace {

// A point is 4/3 pixel at scale 1 (96 dpi), as the layout's fonts are scaled.
constexpr double kPixelsPerPoint = 4.0 / 3.0;
// The share of the screen a console takes un-maximised: room for the title bar and the window's edges
// whatever the window manager draws.
constexpr double kNormalWidthShare = 0.9;
constexpr double kNormalHeightShare = 0.8;

}  // namespace

QSize minimumLayoutSize(const forms::Form& form, QSizeF extent) {
  // The smallest font of the window sets the smallest scale.
  double smallest = 0;
  for (const auto& c : form.controls()) {
    if (c->kind == forms::ControlKind::line || c->kind == forms::ControlKind::timer) continue;
    const double points = c->font.name.empty() || c->font.size <= 0 ? kDefaultFontSize : c->font.size;
    if (smallest == 0 || points < smallest) smallest = points;
  }
  if (smallest == 0) return {};
  const double scale = kMinimumTextPixels / (smallest * kPixelsPerPoint);
  return QSize(static_cast<int>(std::ceil(extent.width() / kTwipsPerPixel * scale)),
               static_cast<int>(std::ceil(extent.height() / kTwipsPerPixel * scale)));
}

QSize minimumWindowSize(QSize readable, const QRect& available) {
  if (available.isEmpty()) return readable;
  return readable.boundedTo(QSize(static_cast<int>(available.width() * kNormalWidthShare),
                                  static_cast<int>(available.height() * kNormalHeightShare)));
}

QRect normalGeometryFor(QSizeF extent, const QRect& available, QSize minimum) {
  const double scale = std::min(available.width() * kNormalWidthShare / extent.width(),
                                available.height() * kNormalHeightShare / extent.height());
  QSize size(static_cast<int>(std::lround(extent.width() * scale)),
             static_cast<int>(std::lround(extent.height() * scale)));
  size = size.expandedTo(minimum);
  QRect normal(QPoint(0, 0), size);
  normal.moveCenter(available.center());
  return normal;
}

}  // namespace vornal::desktop
