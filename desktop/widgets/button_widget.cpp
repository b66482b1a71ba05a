#include "desktop/widgets/button_widget.h"

#include <QFontMetrics>
#include <QPainter>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

ButtonWidget::ButtonWidget(QWidget* parent) : ClickableWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAutoDefault(false);
}

void ButtonWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void ButtonWidget::setCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  // Qt's text carries no access mark: the window handles access keys, so Qt must not grab them too.
  setText(withoutAccessMarks(caption));
  update();
}

void ButtonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The face looks the same whether the button is enabled or not: only its caption greys.
  QPalette active = palette();
  active.setCurrentColorGroup(QPalette::Active);
  const bool in = isDown() || isChecked();
  const QColor light = active.color(QPalette::Light);
  const QColor shadow = active.color(QPalette::Shadow);
  const int border = look_.pixels(2);
  drawButtonFace(p, rect(), border, toQColor(look_.back, active), in ? shadow : light, in ? light : shadow);
  QRect contents = rect().adjusted(border, border, -border, -border);
  if (in) contents.translate(look_.pixels(1), look_.pixels(1));
  p.setFont(font());
  p.setPen(textColor(*this, look_.fore));
  p.drawText(contents, Qt::AlignCenter | Qt::TextWordWrap | kTextFlags, caption_);
  if (hasFocus()) drawFocusMark(p, focusMarkRect(contents), textColor(*this, look_.fore), look_.pixels(1));
}

QRect ButtonWidget::focusMarkRect(const QRect& contents) const {
  const int m = look_.pixels(2);
  QRect mark = contents.adjusted(m, m, -m, -m);
  const QFontMetrics metrics(font());
  const QString shown = withoutAccessMarks(caption_);
  QRect ink = metrics.boundingRect(contents, Qt::AlignCenter | Qt::TextWordWrap, shown);
  if (ink.height() <= metrics.height()) {
    // One line: its glyphs stand between its baseline's tight bounds, not its whole line height.
    const QRect tight = metrics.tightBoundingRect(shown);
    ink = QRect(ink.left(), ink.top() + metrics.ascent() + tight.top(), ink.width(), tight.height());
  }
  // The mark's lines keep a gap of their own width from the glyphs, out onto the bevel if the face is
  // too low for both: a small button's mark never runs through its caption.
  const int clear = 2 * look_.pixels(1);
  mark = mark.united(ink.adjusted(-clear, -clear, clear, clear));
  return mark.intersected(rect());
}

}  // namespace vornal::desktop
