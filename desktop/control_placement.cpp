#include "desktop/control_placement.h"

#include <algorithm>
#include <variant>

#include "desktop/control_views.h"
#include "desktop/look.h"

namespace vornal::desktop {
namespace {

// What the placement is worked out from. A new input must be added here, or its changes will not
// move the widget. The caption counts just for an auto-sized control, so other texts can change
// without a new placement.
PlacedFrom placedFrom(const forms::Form& form, const forms::Control& c, const LayoutScale& layout,
                      int logicalDpi) {
  return {windowRectOf(form, c),
          c.x1,
          c.y1,
          c.x2,
          c.y2,
          c.borderWidth,
          c.font.name,
          c.font.size,
          c.font.bold,
          c.font.italic,
          c.autoSize,
          c.autoSize ? c.caption : std::string(),
          layout.scale,
          layout.origin,
          logicalDpi};
}

void placeLine(LineWidget& line, const forms::Control& c, const forms::Form& form, const LayoutScale& layout,
               QPoint parentOrigin) {
  const QRectF twips = windowRectOf(form, c);
  // Moves the ends into the window without losing the line's direction: with x1 = 500, x2 = 200
  // and the box at 1200, the offset is 1000 and the line runs from 1500 to 1200.
  const QPointF offset = twips.topLeft() - QPointF(std::min(c.x1, c.x2), std::min(c.y1, c.y2));
  const QPointF from = layout.toPixels(QPointF(c.x1, c.y1) + offset);
  const QPointF to = layout.toPixels(QPointF(c.x2, c.y2) + offset);
  const int pen = layout.pixels(c.borderWidth);
  QRect pixels;
  if (from.x() == to.x() || from.y() == to.y()) {
    pixels = axisLinePixels(from, to, pen);
  } else {
    // A sloping line's box grows by the pen's width on each side, so that the stroke is not cut
    // off at its ends.
    pixels = QRectF(from, to).normalized().toAlignedRect().adjusted(-pen, -pen, pen, pen);
  }
  line.setGeometry(pixels.translated(-parentOrigin));
  line.setLine(from - pixels.topLeft(), to - pixels.topLeft(), pen, c.foreColor);
}

}  // namespace

void placeControl(ControlView& view, const forms::Form& form, const LayoutScale& layout, int logicalDpi) {
  const forms::Control& c = *view.control;
  const auto* line = std::get_if<LineView>(&view.kind);
  PlacedFrom placed = placedFrom(form, c, layout, logicalDpi);
  if (!line && view.placedFrom == placed) return;
  view.placedFrom = std::move(placed);

  // Children are placed inside their frame's widget: the frame's own pixels are subtracted.
  QPoint parentOrigin;
  if (const forms::Control* container = form.find(c.container)) {
    parentOrigin = layout.toPixelRect(windowRectOf(form, *container)).topLeft();
  }
  if (line) return placeLine(*line->widget, c, form, layout, parentOrigin);

  QFont font = scaledFont(c.font, layout.scale, logicalDpi);
  QRect pixels = layout.toPixelRect(windowRectOf(form, c));
  // A label's line within its border, where its size is the layout's.
  if (std::holds_alternative<LabelView>(view.kind) && !c.autoSize)
    font = fittedFont(font, pixels.height() - (c.bordered ? 4 * layout.pixels(1) : 0));
  if (view.widget->font() != font) view.widget->setFont(font);
  if (const auto* label = std::get_if<LabelView>(&view.kind); label && c.autoSize) {
    pixels.setSize(label->widget->fittedSize());
  }
  // A label's size is the layout's, not its text's: held fixed, a new text does not ask the window to lay
  // out its children again (a readout's text changes on most ticks).
  if (std::holds_alternative<LabelView>(view.kind)) view.widget->setFixedSize(pixels.size());
  view.widget->setGeometry(pixels.translated(-parentOrigin));
}

}  // namespace vornal::desktop
