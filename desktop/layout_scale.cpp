/*
 * Maps a form's layout in twips to whole window pixels. Control rectangles are first carried out
 * of their frames into window coordinates; together with the design size they give the extent, and
 * the extent and the window's size give one scale and origin. Conversions then use that pair, so
 * positions and lengths grow together. Lines along an axis follow a pixel rule of their own.
 */
#include "desktop/layout_scale.h"

#include <algorithm>
#include <cmath>

namespace vornal::desktop {

QRect LayoutScale::toPixelRect(const QRectF& twips) const {
  // At scale 1 and origin 0, twips 20 to 40 give edges 1.33 and 2.67, hence pixels 1 to 3.
  // Rounding the width of 1.33 by itself would give 1 and leave a gap before a neighbour at 40.
  const QPointF topLeft = toPixels(twips.topLeft());
  const QPointF bottomRight = toPixels(twips.bottomRight());
  const int left = static_cast<int>(std::lround(topLeft.x()));
  const int top = static_cast<int>(std::lround(topLeft.y()));
  const int right = static_cast<int>(std::lround(bottomRight.x()));
  const int bottom = static_cast<int>(std::lround(bottomRight.y()));
  return QRect(left, top, right - left, bottom - top);
}

int LayoutScale::pixels(double designPixels) const {
  return std::max(1, static_cast<int>(std::lround(designPixels * scale)));
}

QRect axisLinePixels(QPointF from, QPointF to, int penWidth) {
  // The pen is centred on the pixel that holds the line; an even width leans to the right (or down).
  const auto across = [penWidth](double position) {
    // At position 10.4 a width of 3 covers pixels 9 to 11, and a width of 2 covers 10 and 11.
    return static_cast<int>(std::floor(position)) - (penWidth - 1) / 2;
  };
  const auto first = [](double a, double b) { return static_cast<int>(std::floor(std::min(a, b))); };
  const auto last = [](double a, double b) { return static_cast<int>(std::ceil(std::max(a, b))); };
  if (from.x() == to.x()) {
    const int left = across(from.x());
    const int top = first(from.y(), to.y());
    return QRect(left, top, penWidth, last(from.y(), to.y()) - top);
  }
  const int top = across(from.y());
  const int left = first(from.x(), to.x());
  return QRect(left, top, last(from.x(), to.x()) - left, penWidth);
}

LayoutScale fitLayout(QSizeF windowPixels, QSizeF extentTwips) {
  LayoutScale s;
  // An empty size keeps scale 1 and origin 0, and the divisions below never meet a zero.
  if (extentTwips.isEmpty() || windowPixels.isEmpty()) return s;
  const double designWidth = extentTwips.width() / kTwipsPerPixel;
  const double designHeight = extentTwips.height() / kTwipsPerPixel;
  // The tighter direction decides: an extent of 6000 by 6000 twips is 400 by 400 design pixels, so
  // an 800 by 600 window gives scale 1.5 and origin (100, 0).
  s.scale = std::min(windowPixels.width() / designWidth, windowPixels.height() / designHeight);
  s.origin = QPointF((windowPixels.width() - designWidth * s.scale) / 2,
                     (windowPixels.height() - designHeight * s.scale) / 2);
  return s;
}

QRectF windowRectOf(const forms::Form& form, const forms::Control& control) {
  QRectF rect = control.kind == forms::ControlKind::line
                    ? QRectF(QPointF(std::min(control.x1, control.x2), std::min(control.y1, control.y2)),
                             QPointF(std::max(control.x1, control.x2), std::max(control.y1, control.y2)))
                    : QRectF(control.left, control.top, control.width, control.height);
  // Positions are relative to the containing frame; the frames chain up to the window.
  for (const forms::Control* c = form.find(control.container); c != nullptr; c = form.find(c->container)) {
    // A control at left 100 in a frame at 200, itself in a frame at 1000, ends at 1300.
    rect.translate(c->left, c->top);
    if (c->container.empty()) break;
  }
  return rect;
}

QSizeF layoutExtent(const forms::Form& form) {
  double right = form.width;
  double bottom = form.height;
  for (const auto& c : form.controls()) {
    // A timer's stored place must not enlarge the layout.
    if (c->kind == forms::ControlKind::timer) continue;
    const QRectF r = windowRectOf(form, *c);
    right = std::max(right, r.right());
    bottom = std::max(bottom, r.bottom());
  }
  return QSizeF(right, bottom);
}

}  // namespace vornal::desktop
