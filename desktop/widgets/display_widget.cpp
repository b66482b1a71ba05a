#include "desktop/widgets/display_widget.h"

#include <utility>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>

namespace vornal::desktop {

DisplayWidget::DisplayWidget(QWidget* parent, PaintWindow paintWindow, bool native)
    : QWidget(parent), paintWindow_(std::move(paintWindow)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  if (native) {
    // Else Qt would make every sibling native too, each one more platform window to keep in step.
    QCoreApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    setAttribute(Qt::WA_NativeWindow);
  }
}

void DisplayWidget::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QPoint origin = pos();
  painter.translate(-origin);
  paintWindow_(painter, event->region().translated(origin));
}

}  // namespace vornal::desktop
