/*
 * Tells widgets that only draw from the rest by dynamic type; a frame answers for itself.
 */
#include "desktop/control_widgets.h"

namespace vornal::desktop {

bool onlyDraws(const QWidget* widget) {
  if (dynamic_cast<const LineWidget*>(widget) || dynamic_cast<const DisplayWidget*>(widget)) return true;
  const auto* frame = dynamic_cast<const FrameWidget*>(widget);
  return frame && frame->onlyDraws();
}

}  // namespace vornal::desktop
