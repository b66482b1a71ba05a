// The selector window Form1: its title and its labels, one for each configuration's profile row.
#pragma once

#include "forms/form.h"

namespace vornal {

void buildSelectorLayout(forms::Form& form);

}  // namespace vornal
