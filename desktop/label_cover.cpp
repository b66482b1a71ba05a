#include "desktop/label_cover.h"

#include <QPaintEvent>
#include <QPainter>

namespace vornal::desktop {

LabelCover::LabelCover(QWidget* label, QWidget* parent) : QWidget(parent), label_(label) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
}

const QImage& LabelCover::labelImage() {
  const qreal dpr = label_->devicePixelRatioF();
  const QSize device = label_->size() * dpr;
  if (image_.size() != device) {
    image_ = QImage(device, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
  }
  label_->render(&image_, QPoint(), QRegion(), QWidget::DrawChildren);
  return image_;
}

void LabelCover::paintEvent(QPaintEvent* event) {
  const QImage& image = labelImage();
  const qreal dpr = image.devicePixelRatio();
  QPainter p(this);
  p.drawImage(event->rect(), image, QRectF(event->rect().topLeft() * dpr, event->rect().size() * dpr));
}

bool isLabelCover(const QWidget* widget) {
  return dynamic_cast<const LabelCover*>(widget) != nullptr;
}

}  // namespace vornal::desktop
