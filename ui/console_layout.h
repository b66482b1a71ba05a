// The console window's layout: every control with its kind, caption, geometry, font, colours, style, list
// entries and initial value. The three configurations share one table plus their differences.
#pragma once

#include "forms/form.h"
#include "model/array_configuration.h"

namespace vornal {

// Adds every control of the console window of that configuration to form and sets the window's caption,
// back colour and design geometry. Handlers are bound elsewhere. A line control carries its colour in
// foreColor and its width in borderWidth.
void buildConsoleLayout(forms::Form& form, ArrayConfiguration configuration);

}  // namespace vornal
