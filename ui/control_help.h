// What the operator is told beyond each control's own row: the beam display's accessible name,
// tooltip and place, and the key reference on F1, in both windows.
#pragma once

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// Once, when the window's layout has been built.
void describeConsoleControls(forms::Form& form, ArrayConfiguration configuration);
void describeSelectorControls(forms::Form& form);

}  // namespace vornal
