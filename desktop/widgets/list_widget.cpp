/*
 * Paints a drop-down list by hand from the outside in: the back colour, two edge rings that make
 * the field look sunken, the button with its arrow, then the current entry in the space left over.
 * Borders and margins are scaled through look_, which setLook replaces. Popup and selection stay
 * with QComboBox, which gets presses and keys after the hooks.
 */
#include "desktop/widgets/list_widget.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QPainter>
#include <QWheelEvent>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

ListWidget::ListWidget(QWidget* parent) : HookedWidget(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);
  setInsertPolicy(QComboBox::NoInsert);
}

void ListWidget::setLook(const ControlLook& look) {
  if (look == look_) return;
  look_ = look;
  update();
}

void ListWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  const int w = look_.pixels(1);
  p.fillRect(rect(), toQColor(look_.back, pal));
  // A sunken field: dark edges outside, shadow inside, top and left; light bottom and right.
  drawEdges(p, rect(), w, pal.color(QPalette::Dark), pal.color(QPalette::Light));
  const QRect inner = rect().adjusted(w, w, -w, -w);
  drawEdges(p, inner, w, pal.color(QPalette::Shadow), pal.color(QPalette::Midlight));
  const QRect field = inner.adjusted(w, w, -w, -w);
  // QRect::right() is the last column inside, hence the + 1: with a right of 101 and a 16 pixel
  // button, the button covers 86 to 101. A field narrower than that becomes all button and leaves
  // the text no width.
  const QRect button(field.right() - std::min(look_.pixels(16), field.width()) + 1, field.top(),
                     std::min(look_.pixels(16), field.width()), field.height());
  // The button looks pressed for as long as the popup is open.
  drawBevel(p, button, pal.color(QPalette::Button), !(view()->isVisible()), w, pal);
  drawArrow(p, button, Qt::DownArrow,
            isEnabled() ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Mid));
  QRect text(field.left(), field.top(), std::max(0, button.left() - field.left()), field.height());
  if (hasFocus()) {
    const QRect selection = text.adjusted(w, w, -w, -w);
    p.fillRect(selection, pal.color(QPalette::Highlight));
    p.setPen(pal.color(QPalette::HighlightedText));
  } else {
    p.setPen(textColor(*this, look_.fore));
  }
  p.setFont(font());
  p.drawText(text.adjusted(look_.pixels(3), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, currentText());
}

void ListWidget::wheelEvent(QWheelEvent* event) {
  // A wheel turned over a list on the way elsewhere must not pick an entry.
  if (!hasFocus()) return event->ignore();
  QComboBox::wheelEvent(event);
}

}  // namespace vornal::desktop
