/*
 * Hands keyboard focus back to HScroll1 and resets Frame6's colour, through control pointers that
 * must already be resolved.
 */
#include "model/pointing_focus.h"

#include "forms/operations.h"
#include "model/console.h"

namespace vornal {

void focusPointing(Console& console) {
  forms::setFocus(console.form, *console.controls.HScroll1);
}

void dimPointingFrame(Console& console) {
  forms::setBackColor(*console.controls.Frame6, forms::kSystemButtonFace);
}

}  // namespace vornal
