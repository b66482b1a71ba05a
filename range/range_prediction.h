// The range calculator of "&Calcoli di portata": the passive sonar equation solved for two ranges.
#pragma once

namespace vornal {

struct Console;

void Combo1_Click(Console& console);
void Combo3_Click(Console& console);
void Combo4_Click(Console& console);
void combo1_GotFocus(Console& console);
void combo3_GotFocus(Console& console);
void combo4_GotFocus(Console& console);
void Command1_click(Console& console);
void Command1_MouseDown(Console& console);
void Command1_MouseUp(Console& console);
void calcoloportata(Console& console);

}  // namespace vornal
