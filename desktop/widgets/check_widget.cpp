/*
 * Paints a check box and its caption by hand, while QCheckBox underneath keeps the checked state,
 * the focus and the text. The setters skip a value that is already set and otherwise lead to a
 * repaint, which reads look, text and state afresh.
 */
#include "desktop/widgets/check_widget.h"

#include <algorithm>

#include <QPainter>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

CheckWidget::CheckWidget(QWidget* parent) : ClickableWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  // Qt then clears nothing before a paint event, so paintEvent must fill the whole rectangle
  // first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CheckWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void CheckWidget::setCaption(const QString& caption) {
  if (caption == text()) return;
  setText(caption);
  // setText grabs the access key as a shortcut; the window handles access keys itself.
  setShortcut(QKeySequence());
}

void CheckWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), toQColor(look_.back, palette()));
  // The box: sunken, white, with a check mark while on.
  const QPalette& pal = palette();
  const int size = look_.pixels(13);
  const int w = look_.pixels(1);
  const QRect box(look_.pixels(1), (height() - size) / 2, size, size);
  p.fillRect(box, pal.color(isEnabled() ? QPalette::Base : QPalette::Button));
  drawEdges(p, box, w, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  drawEdges(p, box.adjusted(w, w, -w, -w), w, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
  if (isChecked()) {
    // The mark scales with the box: for a size of 13 the inset is 2.86 a side, leaving 7.28, and
    // the stroke's low corner lies 2.77 from the mark's left.
    const QRectF mark = QRectF(box).adjusted(size * 0.22, size * 0.22, -size * 0.22, -size * 0.22);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pal.color(isEnabled() ? QPalette::Text : QPalette::Mid), size * 0.14, Qt::SolidLine,
                  Qt::SquareCap, Qt::MiterJoin));
    p.drawPolyline(QPolygonF() << QPointF(mark.left(), mark.center().y())
                               << QPointF(mark.left() + mark.width() * 0.38, mark.bottom())
                               << QPointF(mark.right(), mark.top()));
    p.restore();
  }
  const int gap = look_.pixels(5);
  // QRect's right() is the last pixel inside, so a box from 1 to 13 with a gap of 5 starts the
  // text at 18. A widget too narrow for that gets width 0, not a negative one.
  const QRect text(box.right() + gap, 0, std::max(0, width() - box.right() - gap), height());
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  // Receives the bounds of the text as laid out, so the focus mark surrounds the caption and not
  // the whole widget.
  QRect drawn;
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | kTextFlags, this->text(), &drawn);
  if (hasFocus()) {
    const int m = look_.pixels(1);
    drawFocusMark(p, drawn.adjusted(-m, 0, m, 0), textColor(*this, look_.fore), look_.pixels(1));
  }
}

}  // namespace vornal::desktop
