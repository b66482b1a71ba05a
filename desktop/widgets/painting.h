// The strokes the widgets paint themselves with: edges, bevels, button faces, arrows, the focus mark, and
// the text colour of an enabled or a disabled control.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include "forms/control.h"

class QKeyEvent;

namespace vornal::desktop {

// A caption's text flags: "&" marks the access key, which is drawn underlined.
inline constexpr int kTextFlags = Qt::TextShowMnemonic;

bool isArrow(const QKeyEvent* event);

// A rectangle's outline of that width inside rect, top and left in one colour, bottom and right in another.
void drawEdges(QPainter& p, const QRect& rect, int width, const QColor& topLeft, const QColor& bottomRight);

// The dotted rectangle of the focus, just inside rect.
void drawFocusMark(QPainter& p, const QRect& rect, const QColor& color, int width);

// A command button's face: filled with its colour inside a border of that width, top and left in one
// colour, bottom and right in another, the two tones meeting along the diagonals of the top right and
// bottom left corners (smoothed). A border one pixel wide has no diagonal: it is four strips, the top and
// left ones over the others.
void drawButtonFace(QPainter& p, const QRect& rect, int width, const QColor& face, const QColor& topLeft,
                    const QColor& bottomRight);

// A raised (or, pressed, sunken) button face with its two-tone bevel, each tone width pixels wide.
void drawBevel(QPainter& p, const QRect& rect, const QColor& face, bool raised, int width,
               const QPalette& palette);

// A filled triangle pointing that way, centred in rect.
void drawArrow(QPainter& p, const QRect& rect, Qt::ArrowType direction, const QColor& color);

// The colour of a control's text: its fore colour, or the palette's disabled text while it is disabled.
QColor textColor(const QWidget& widget, forms::Color fore);

}  // namespace vornal::desktop
