// The sizes of a model's window: the smallest that keeps its text readable, and the normal (un-maximised)
// one that keeps its layout's proportions.
#pragma once

#include <QRect>
#include <QSize>
#include <QSizeF>

#include "forms/form.h"

namespace vornal::desktop {

// The smallest text of a window is at least this high (pixels) at its minimum size.
inline constexpr double kMinimumTextPixels = 9;

// The size at which the window's smallest font is kMinimumTextPixels high; empty for a window without text.
QSize minimumLayoutSize(const forms::Form& form, QSizeF extentTwips);

// The minimum size a window asks for on a screen of that available area: the readable one, but never more
// than the share of the area a normal window takes, so that the window with its title bar and the panels of
// the desktop fits the screen, maximised or not (a compositor that gives a maximised window less than its
// minimum ends the program). On a screen that small the text is drawn below its readable size.
QSize minimumWindowSize(QSize readable, const QRect& available);

// A share of the available area, centred, in the layout's proportions, at least the minimum size.
QRect normalGeometryFor(QSizeF extentTwips, const QRect& available, QSize minimum);

}  // namespace vornal::desktop
