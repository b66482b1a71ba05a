// The synthetic target picture of "&Simul.": a moving, a fixed and a fading target on a ripple.
#pragma once

namespace vornal {

struct Console;

void simulazione(Console& console);
void Check4_Click(Console& console);

}  // namespace vornal
