// The elapsed-time clock and the start-up parameters it applies at its first tick.
#pragma once

#include "model/console.h"

namespace vornal {

void elapsedclock(Console& console);
void datiiniziali(Console& console);

}  // namespace vornal
