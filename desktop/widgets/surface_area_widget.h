// The beam display's area as an object for a screen reader: it paints nothing.
#pragma once

#include <QWidget>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// The part of the window the surface draws something worth naming in (the beam display): an object for a
// screen reader, with the name and description the window copies from the model. It paints nothing and
// clicks go through it.
class SurfaceAreaWidget : public QWidget {
 public:
  explicit SurfaceAreaWidget(QWidget* parent = nullptr);
};

}  // namespace vornal::desktop
