/*
 * Shows a straight line as a widget: setLine stores the geometry and colour and asks for a repaint
 * only when one of them differs, and paintEvent draws from those stored values.
 */
#include "desktop/widgets/line_widget.h"

#include <QPainter>
#include <QPen>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

LineWidget::LineWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

void LineWidget::setLine(QPointF from, QPointF to, int penWidth, forms::Color color) {
  if (from == from_ && to == to_ && penWidth == penWidth_ && color == color_) return;
  from_ = from;
  to_ = to;
  penWidth_ = penWidth;
  color_ = color;
  update();
}

void LineWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor color = toQColor(color_, palette());
  // Length and thickness come from the widget's size here; penWidth_ is used only for a slanted
  // line.
  if (from_.x() == to_.x() || from_.y() == to_.y()) {
    // The widget is exactly the line's pixels.
    p.fillRect(rect(), color);
    return;
  }
  p.setPen(QPen(color, penWidth_, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(from_, to_);
}

}  // namespace vornal::desktop
