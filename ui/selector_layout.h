// The selector window Form1: its title, its labels and its small two-colour picture.
#pragma once

#include <array>
#include <cstdint>

#include "forms/form.h"

namespace vornal {

void buildSelectorLayout(forms::Form& form);

// The 32 x 32 two-colour picture drawn at the top left of the selector: one row a word, bit 31 leftmost,
// set bits in the foreground colour.
const std::array<std::uint32_t, 32>& selectorPicture();

}  // namespace vornal
