/*
 * Paints a 32 by 32 bit picture by filling its whole square with the background, then one
 * rectangle for each set bit.
 */
#include "desktop/form_picture.h"

#include <cmath>

#include <QPainter>

#include "desktop/colors.h"

namespace vornal::desktop {

void paintPicture(QPainter& p, const QRect& exposed, const FormPicture& picture, const LayoutScale& layout,
                  const QPalette& palette) {
  if (!picture.rows) return;
  constexpr int kCells = 32;
  // One cell a bit, its edges on whole pixels.
  const auto edge = [&layout](double origin, int i) {
    // Neighbouring cells round the same shared edge, so no gap or overlap appears between them. At
    // origin 0 and scale 1.5 the edges are 0, 2, 3 and 5, making cells 2, 1 and 2 pixels wide.
    return static_cast<int>(std::lround(origin + i * layout.scale));
  };
  const auto cells = [&](int column, int row, int columns, int rows) {
    // QRect's corners are inclusive, hence the 1 taken from the far edges.
    return QRect(
        QPoint(edge(layout.origin.x(), column), edge(layout.origin.y(), row)),
        QPoint(edge(layout.origin.x(), column + columns) - 1, edge(layout.origin.y(), row + rows) - 1));
  };
  const QRect whole = cells(0, 0, kCells, kCells);
  if (!exposed.intersects(whole)) return;
  p.fillRect(whole, toQColor(picture.background, palette));
  const QColor foreground = toQColor(picture.foreground, palette);
  for (int row = 0; row < kCells; ++row) {
    const std::uint32_t bits = (*picture.rows)[static_cast<std::size_t>(row)];
    for (int column = 0; column < kCells; ++column) {
      if ((bits >> (kCells - 1 - column) & 1u) == 0) continue;
      p.fillRect(cells(column, row, 1, 1), foreground);
    }
  }
}

}  // namespace vornal::desktop
