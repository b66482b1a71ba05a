// The look of the windows: the Fusion style with its own palette, the design's fonts mapped onto the fonts
// the machine has, and the layout's fonts scaled with the layout.
#pragma once

#include <QFont>

#include "forms/control.h"

class QApplication;

namespace vornal::desktop {

// The font of a control that sets none.
inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr double kDefaultFontSize = 8;

// Once, before any window is created: also the window icon and what a screen reader finds.
void setUpLook(QApplication& application);

// The control's font at that layout scale, for a screen of that logical resolution (dots per inch): a point
// is 4/3 pixel at scale 1 whatever the screen's resolution, so text keeps its place in the layout.
QFont scaledFont(const forms::Font& font, double scale, double logicalDpi);

// The font, made smaller only where it must be, so that a line of it (its ascent and its descent: accents,
// descenders and commas' tails) fits that height in pixels. On a small screen at a large scale the layout
// gives a control fewer pixels than the font's line, whose size does not shrink in proportion.
QFont fittedFont(QFont font, double heightPixels);

}  // namespace vornal::desktop
