/*
 * Paints a horizontal scroll bar over the part rectangles its style reports, while the value and
 * range stay with QScrollBar. Two scales meet here: ScaledStyle's scale_ sizes the parts, and
 * look_ sizes the borders and the focus inset. They are set separately, so a change of the
 * layout's scale has to reach both.
 */
#include "desktop/widgets/scroll_widget.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

// Given a name, QProxyStyle makes a base style of its own; given the application's style object,
// it would take ownership of it. The QApplication must exist by now.
ScaledStyle::ScaledStyle() : QProxyStyle(QApplication::style()->name()) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  const int base = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
      // A base of 17 at scale 1.5 is 25.5 and becomes 26; a tiny scale still leaves one pixel.
      return std::max(1, static_cast<int>(std::lround(base * scale_)));
    default:
      return base;
  }
}

ScrollWidget::ScrollWidget(QWidget* parent) : HookedWidget(Qt::Horizontal, parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Keeps QScrollBar's own context menu away; right presses arrive as ordinary mouse events.
  setContextMenuPolicy(Qt::PreventContextMenu);
}

void ScrollWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  updateGeometry();
  update();
}

void ScrollWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  QStyleOptionSlider option;
  initStyleOption(&option);
  const auto part = [&](QStyle::SubControl sc) {
    return style()->subControlRect(QStyle::CC_ScrollBar, &option, sc, this);
  };
  const auto pressed = [&](QStyle::SubControl sc) {
    return (option.activeSubControls & sc) != 0 && (option.state & QStyle::State_Sunken) != 0;
  };
  const int w = look_.pixels(1);
  const QColor face = pal.color(QPalette::Button);
  // The track: half way between the button face and white, as a dithered track looks from afar.
  const QColor light = pal.color(QPalette::Light);
  p.fillRect(rect(), QColor((face.red() + light.red()) / 2, (face.green() + light.green()) / 2,
                            (face.blue() + light.blue()) / 2));
  const QColor arrow = isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid);
  const QRect sub = part(QStyle::SC_ScrollBarSubLine);
  const QRect add = part(QStyle::SC_ScrollBarAddLine);
  drawBevel(p, sub, face, !pressed(QStyle::SC_ScrollBarSubLine), w, pal);
  drawArrow(p, sub, Qt::LeftArrow, arrow);
  drawBevel(p, add, face, !pressed(QStyle::SC_ScrollBarAddLine), w, pal);
  drawArrow(p, add, Qt::RightArrow, arrow);
  // With minimum equal to maximum there is nowhere to scroll, so the track stays empty and no
  // focus mark appears either.
  if (isEnabled() && maximum() > minimum()) {
    const QRect thumb = part(QStyle::SC_ScrollBarSlider);
    drawBevel(p, thumb, face, true, w, pal);
    if (hasFocus()) {
      const int m = look_.pixels(3);
      drawFocusMark(p, thumb.adjusted(m, m, -m, -m), pal.color(QPalette::ButtonText), w);
    }
  }
}

}  // namespace vornal::desktop
