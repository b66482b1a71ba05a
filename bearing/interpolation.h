// The band-limited (sin x / x) interpolation of the display between sampled beams, "In&terp.".
#pragma once

namespace vornal {

struct Console;

void interpolazione(Console& console);
void Check2_Click(Console& console);

}  // namespace vornal
