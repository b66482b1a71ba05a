// The selector window's small two-colour picture, which the host paints at the top left of Form1.
#pragma once

#include <array>
#include <cstdint>

#include "forms/control.h"

namespace vornal {

// 32 x 32 pixels: one row a word, bit 31 leftmost, set bits in the foreground colour.
const std::array<std::uint32_t, 32>& selectorPicture();
inline constexpr forms::Color kSelectorPictureForeground = forms::kBlue;
inline constexpr forms::Color kSelectorPictureBackground = forms::kWhite;

}  // namespace vornal
