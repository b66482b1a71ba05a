// The Qt widgets that show the model's controls, one kind to a file under desktop/widgets/. Each paints
// itself from the colours the window copies from the model, resolving system colours from the palette as
// it paints, and hands the operator's raw input to the window through its hooks; the window turns that
// input into the model's operator operations.
#pragma once

#include <QWidget>

#include "desktop/widgets/button_widget.h"
#include "desktop/widgets/check_widget.h"
#include "desktop/widgets/display_widget.h"
#include "desktop/widgets/frame_widget.h"
#include "desktop/widgets/label_widget.h"
#include "desktop/widgets/line_widget.h"
#include "desktop/widgets/list_widget.h"
#include "desktop/widgets/scroll_widget.h"
#include "desktop/widgets/surface_area_widget.h"
#include "desktop/widgets/widget_base.h"

namespace vornal::desktop {

// Lines, frames and the display's pixels, which only draw: not for a screen reader.
bool onlyDraws(const QWidget* widget);

}  // namespace vornal::desktop
