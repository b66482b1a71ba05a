// The beam display's area as an object for a screen reader and for a tooltip: it paints nothing.
#pragma once

#include <QWidget>

#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// The part of the window the surface draws something worth naming in (the beam display): an object for a
// screen reader, with the name, description and tooltip the window copies from the model. It paints
// nothing and clicks go through it, so its tooltip is shown for it by its window.
class SurfaceAreaWidget : public QWidget {
 public:
  explicit SurfaceAreaWidget(QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vornal::desktop
