// The window's drawing surface as the screen keeps it: a persistent image that the lines of every
// processing tick are painted into. It is never cleared as a whole: the display's columns overwrite
// themselves, and where nothing was ever drawn the window's background shows.
#pragma once

#include <span>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>

#include "desktop/layout_scale.h"
#include "forms/surface.h"

namespace vornal::desktop {

class SurfaceImage {
 public:
  // A fresh surface of that size in device pixels, all background; dpr is device pixels per logical pixel.
  void reset(QSize devicePixels, qreal devicePixelRatio, QColor background);

  // Paints the lines, given in twips, with the default pen: one design pixel wide, solid, pixel-aligned and
  // overwriting what lies beneath. Returns the logical pixels that took a new colour, for the repaint.
  QRect paint(std::span<const forms::SurfaceLine> lines, const LayoutScale& layout, const QPalette& palette);

  const QImage& image() const { return image_; }

 private:
  struct Fill {
    QRect rect;
    QRgb colour;
    int firstChanged, lastChanged;  // rows that took the colour, -1 for none
  };

  QImage image_;
  std::vector<Fill> fills_;  // kept from tick to tick, so that a tick allocates nothing
  qreal devicePixelRatio_ = 1;
};

}  // namespace vornal::desktop
