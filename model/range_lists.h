// The three lists of "&Calcoli di portata": each entry as the list shows it and the value it stands for.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vornal {

struct ListValue {
  std::string_view entry;
  std::int16_t value;
};

// Target speed in knots (Combo1): the target's radiated-noise level at 1 kHz, dB.
inline constexpr std::array<ListValue, 4> kTargetSpeeds = {{{"10", 27}, {"15", 38}, {"20", 45}, {"25", 51}}};
// Sea state (Combo3).
inline constexpr std::array<ListValue, 5> kSeaStates = {{{"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}}};
// Propagation law (Combo4): the spreading coefficient, dB per decade of range.
inline constexpr std::array<ListValue, 2> kPropagationLaws = {{{"Sfer.", 20}, {"Sf/C", 10}}};

}  // namespace vornal
