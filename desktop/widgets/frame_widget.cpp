/*
 * Paints a captioned, etched border entirely by itself, without calling QGroupBox's own painting.
 * The setters store the look and the caption and schedule a repaint only when the value differs.
 * The paint handler then works out its geometry from those two, the font and the widget's size.
 */
#include "desktop/widgets/frame_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

FrameWidget::FrameWidget(QWidget* parent) : QGroupBox(parent) {
  setFocusPolicy(Qt::NoFocus);
  // Qt does not erase the background first, so paintEvent has to fill the whole rectangle.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void FrameWidget::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = toQColor(look_.back, palette());
  p.fillRect(rect(), back);
  const QFontMetrics fm(font());
  const bool titled = !caption_.isEmpty();
  const int w = look_.pixels(1);
  // The top edge runs behind the caption's middle: a font height of 16 puts it at y = 8.
  const QRect edge = rect().adjusted(0, titled ? fm.height() / 2 : 0, 0, 0);
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  drawEdges(p, edge.adjusted(0, 0, -w, -w), w, dark, dark);
  // Offset by one stroke, 2 pixels at scale 1.5, and drawn over the dark outline where they cross.
  drawEdges(p, edge.adjusted(w, w, 0, 0), w, light, light);
  if (!titled) return;
  const QSize text = fm.size(kTextFlags, caption_);
  const QRect title(look_.pixels(6), 0, text.width() + look_.pixels(2), fm.height());
  // Breaks the border behind the caption, so it comes after the edges and before the text.
  p.fillRect(title, back);
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  // Not clipped to the title's box: its whole-pixel height can be less than the ink of a descender or a
  // parenthesis, which then lies over the frame's own background.
  p.drawText(title.adjusted(look_.pixels(1), 0, 0, 0),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | kTextFlags, caption_);
}

void FrameWidget::mousePressEvent(QMouseEvent* event) {
  // An accepted press does not propagate to the parent widget.
  event->accept();
}

}  // namespace vornal::desktop
