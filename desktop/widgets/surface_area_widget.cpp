#include "desktop/widgets/surface_area_widget.h"

#include <QHelpEvent>
#include <QToolTip>

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

SurfaceAreaWidget::SurfaceAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  // Transparent to the mouse, it never gets a tooltip event of its own: the window it lies on does.
  if (parent) parent->installEventFilter(this);
}

bool SurfaceAreaWidget::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || toolTip().isEmpty()) return QWidget::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (!geometry().contains(help->pos())) return QWidget::eventFilter(watched, event);
  QToolTip::showText(help->globalPos(), toolTip(), this, rect());
  return true;
}

}  // namespace vornal::desktop
