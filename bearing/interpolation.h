// The band-limited (sin x / x) interpolation of the display between sampled beams, "In&terp.".
#pragma once

#include "model/load_time_tables.h"

namespace vornal {

struct Console;

InterpolationKernel makeInterpolationKernel();

void interpolazione(Console& console);
void Check2_Click(Console& console);

}  // namespace vornal
