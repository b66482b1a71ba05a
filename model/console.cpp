/*
 * Builds a console from its configuration's profile, and returns focus and frame colour through
 * control pointers that must be resolved first.
 */
#include "model/console.h"

#include <string>

#include "forms/operations.h"

namespace vornal {

// The profile reference is declared before form and state, so it is bound when they read it.
Console::Console(ArrayConfiguration configuration, RandomSource& randomSource)
    : profile(profileOf(configuration)),
      form(std::string(profile.formName)),
      state(profile.preformedBeams.size()),
      random(randomSource) {}

void focusPointing(Console& console) {
  forms::setFocus(console.form, *console.controls.HScroll1);
}

void dimPointingFrame(Console& console) {
  forms::setBackColor(*console.controls.Frame6, forms::kSystemButtonFace);
}

}  // namespace vornal
