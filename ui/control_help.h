// What the operator is told beyond each control's own row: the beam display's accessible name,
// tooltip and place, and the key reference on F1, in both windows.
#pragma once

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

struct KeyReferences;

// Once, when the window's layout has been built.
// Once, when the window's layout has been built; the key reference copied from keys when given.
void describeConsoleControls(forms::Form& form, ArrayConfiguration configuration,
                             const KeyReferences* keys = nullptr);
void describeSelectorControls(forms::Form& form, const KeyReferences* keys = nullptr);

}  // namespace vornal
