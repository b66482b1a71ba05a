// The selector window Form1: its title and its labels.
#pragma once

#include "forms/form.h"

namespace vornal {

void buildSelectorLayout(forms::Form& form);

}  // namespace vornal
