#pragma once

#include "model/console.h"

namespace vornal {

// Binds every event of the console's controls and window to its handler.
void bindConsoleEvents(Console& console);

}  // namespace vornal
