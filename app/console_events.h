// The wiring of a console window: its controls resolved by name and every event bound to its handler.
#pragma once

#include "model/console.h"

namespace vornal {

// Binds every event of the console's controls and window to its handler.
void bindConsoleEvents(Console& console);

}  // namespace vornal
