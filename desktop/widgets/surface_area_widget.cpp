#include "desktop/widgets/surface_area_widget.h"

#include "desktop/colors.h"
#include "desktop/widgets/painting.h"

namespace vornal::desktop {

SurfaceAreaWidget::SurfaceAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

}  // namespace vornal::desktop
