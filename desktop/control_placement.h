// Where a control's widget goes and at what font: its rectangle in twips scaled to the window, inside its
// frame's widget. A widget is placed again only when something its place follows from has changed.
#pragma once

#include <string>

#include <QPointF>
#include <QRectF>

#include "desktop/layout_scale.h"
#include "forms/form.h"

namespace vornal::desktop {

struct ControlView;

// Everything a widget's place, size and font follow from: a caption change alone leaves them as they are,
// except for an auto-size label, whose size is its text's.
struct PlacedFrom {
  QRectF twips;
  double x1, y1, x2, y2;
  int borderWidth;
  std::string fontName;
  double fontSize;
  bool bold, italic, autoSize;
  std::string autoSizeCaption;
  double scale;
  QPointF origin;
  int logicalDpi;

  bool operator==(const PlacedFrom&) const = default;
};

// Places and sizes the view's widget, and sets its font, where what it follows from changed. A line is set
// every time, since its colour goes with its ends.
void placeControl(ControlView& view, const forms::Form& form, const LayoutScale& layout, int logicalDpi);

}  // namespace vornal::desktop
