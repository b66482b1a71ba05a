#include "desktop/widgets/surface_area_widget.h"

#include <utility>

#include <QPaintEvent>
#include <QPainter>

namespace vornal::desktop {

SurfaceAreaWidget::SurfaceAreaWidget(QWidget* parent, PaintWindow paintWindow, bool native)
    : QWidget(parent), paintWindow_(std::move(paintWindow)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  if (native) setAttribute(Qt::WA_NativeWindow);
  setFocusPolicy(Qt::NoFocus);
}

void SurfaceAreaWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPoint origin = pos();
  painter.translate(-origin);
  paintWindow_(painter, event->region().translated(origin));
}

}  // namespace vornal::desktop
