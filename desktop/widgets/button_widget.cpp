#include "desktop/widgets/button_widget.h"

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
  if (hasFocus()) {
    const int m = look_.pixels(2);
    drawFocusMark(p, contents.adjusted(m, m, -m, -m), textColor(*this, look_.fore), look_.pixels(1));
  }
}

}  // namespace vornal::desktop
