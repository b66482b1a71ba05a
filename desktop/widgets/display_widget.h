// The widget that shows the beam display's pixels: the window's surface over the display's box.
#pragma once

#include <functional>

#include <QRegion>
#include <QWidget>

class QPainter;

namespace vornal::desktop {

// Shows the window's pixels of its rectangle, drawn by paintWindow (a painter in the window's coordinates,
// the region in them), so that a repaint of the display is its own and no other widget's. Native, it has a
// platform window of its own, which repaints of the rest of the window never touch. It is nothing for a
// screen reader (the surface's area object names the display) and takes no input: presses and the mouse's
// hovering go on to the window beneath, as they would without it.
class DisplayWidget : public QWidget {
 public:
  using PaintWindow = std::function<void(QPainter&, const QRegion&)>;
  DisplayWidget(QWidget* parent, PaintWindow paintWindow, bool native);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PaintWindow paintWindow_;
};

}  // namespace vornal::desktop
