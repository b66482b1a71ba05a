// The model's colours as the screen shows them: &H00BBGGRR values as they are, system colours &H8000000n
// taken from the palette at the moment they are painted.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>

#include "forms/control.h"

namespace vornal::desktop {

QColor toQColor(forms::Color color, const QPalette& palette);

// The colour as a style sheet writes it; a system colour stays a reference to the widget's palette, so the
// style sheet resolves it when it paints.
QString styleSheetColor(forms::Color color);

}  // namespace vornal::desktop
