// The model's colours as the screen shows them: &H00BBGGRR values as they are, system colours &H8000000n
// taken from the palette at the moment they are painted.
#pragma once

#include <QColor>
#include <QPalette>

#include "forms/control.h"

namespace vornal::desktop {

QColor toQColor(forms::Color color, const QPalette& palette);

}  // namespace vornal::desktop
