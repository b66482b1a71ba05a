// The beam display's area: the object a screen reader and a tooltip know it by, and the widget that shows
// the window's drawing surface there.
#pragma once

#include <functional>

#include <QRegion>
#include <QWidget>

#include "desktop/widgets/widget_base.h"

class QPainter;

namespace vornal::desktop {

// The part of the window the surface draws something worth naming in (the beam display), with the name,
// description and tooltip the window copies from the model. It shows the window's pixels of its rectangle,
// drawn by paintWindow (a painter in the window's coordinates, the region in them), so that a repaint of the
// display is its own and no other widget's. Native, it has a platform window of its own, which repaints
// of the rest of the window never touch. Clicks are not its own: they go on to the window beneath.
class SurfaceAreaWidget : public QWidget {
 public:
  using PaintWindow = std::function<void(QPainter&, const QRegion&)>;
  SurfaceAreaWidget(QWidget* parent, PaintWindow paintWindow, bool native);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaintWindow paintWindow_;
};

}  // namespace vornal::desktop
