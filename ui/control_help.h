// What the operator is told about each control: its accessible name where the caption does not say it, its
// tooltip (what it does and its key), an access key where the caption marks none; the bearing scale's
// captions anchored over their ticks.
#pragma once

#include <string>

#include "forms/form.h"

namespace vornal {

// Once, when the window's layout has been built.
void describeConsoleControls(forms::Form& form);
void describeSelectorControls(forms::Form& form);

}  // namespace vornal
