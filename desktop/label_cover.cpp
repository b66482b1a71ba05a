#include "desktop/label_cover.h"

#include <QPainter>

#include "desktop/widgets/label_widget.h"

namespace vornal::desktop {

LabelCover::LabelCover(LabelWidget* label, QWidget* parent) : QWidget(parent), label_(label) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Covered, the label is never seen: its changes need not be repainted by Qt at all.
  label_->setUpdatesEnabled(false);
}

void LabelCover::drawLabel(QPainter& painter) const {
  label_->drawShown(painter);
}

void LabelCover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  drawLabel(p);
}

bool isLabelCover(const QWidget* widget) {
  return dynamic_cast<const LabelCover*>(widget) != nullptr;
}

}  // namespace vornal::desktop
