// Twips to pixels. The whole layout of a window is scaled uniformly, aspect kept, to fill the window and
// centred in it; at scale 1 a twip is 1/15 pixel (96 dpi).
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include "forms/form.h"

namespace vornal::desktop {

inline constexpr double kTwipsPerPixel = 15;

struct LayoutScale {
  double scale = 1;  // pixels per design pixel
  QPointF origin;    // the layout's origin in window pixels

  double pixelsPerTwip() const { return scale / kTwipsPerPixel; }
  QPointF toPixels(QPointF twips) const { return origin + twips * pixelsPerTwip(); }
  QPointF toTwips(QPointF pixels) const { return (pixels - origin) / pixelsPerTwip(); }
  // A rectangle in twips as whole pixels: each edge rounded on its own, so that controls that touch in the
  // layout touch on the screen.
  QRect toPixelRect(const QRectF& twips) const;
  // A length (a line or border width given in design pixels) in whole pixels, at least one.
  int pixels(double designPixels) const;
};

// The whole pixels a straight line covers when drawn with a pen of that width (pixels), from and to given
// in pixels: across the line the pen's width round the pixel that holds it, along it every pixel the line
// touches, so that segments that meet in twips leave no gap on the screen. Empty for a line of no length.
// Only for lines along an axis.
QRect axisLinePixels(QPointF from, QPointF to, int penWidth);

// The scale that fits a layout of that extent (twips) into a window of that size (pixels).
LayoutScale fitLayout(QSizeF windowPixels, QSizeF extentTwips);

// The part of the window the layout covers, in twips: the design size, or further where controls reach.
QSizeF layoutExtent(const forms::Form& form);

// A control's rectangle in the window's client coordinates (twips); for a line its end points' box.
QRectF windowRectOf(const forms::Form& form, const forms::Control& control);

}  // namespace vornal::desktop
