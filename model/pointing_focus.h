// The focus moves that almost every handler ends with, whatever subsystem it belongs to.
#pragma once

namespace vornal {

struct Console;

// Almost every handler gives the keyboard focus back to the pointing scroll bar.
void focusPointing(Console& console);
// The pointing frame back to the button face, as the lists' focus handlers leave it.
void dimPointingFrame(Console& console);

}  // namespace vornal
