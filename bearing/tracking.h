// Automatic tracking, "&Ins. Aut.": the pointing follows the strongest beam within five of it.
#pragma once

namespace vornal {

struct Console;

void inseguimento(Console& console);
void Check1_Click(Console& console);

}  // namespace vornal
