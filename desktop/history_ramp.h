// The colours of the history's levels: a ramp over the 220 level codes, the strongest code (0) at the ramp's
// bright end. The uniform ramp rises evenly in lightness from dark blue-violet through teal to yellow; the
// console's ramp runs between its display's colours, the dark green behind the bars to their yellow.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include <QRgb>

#include "history/beam_history.h"

namespace vornal::desktop {

enum class HistoryRamp { uniform, console };

inline constexpr std::size_t kRampCodes = history::kWeakestCode + 1;
using RampColours = std::array<QRgb, kRampCodes>;

const RampColours& rampColours(HistoryRamp ramp);
// The ramp spread over the codes from strongCode to weakCode (strongCode < weakCode): a code at or past
// either end takes that end's colour, so that a narrow range of levels shows the whole ramp.
RampColours contrastColours(HistoryRamp ramp, std::uint8_t strongCode, std::uint8_t weakCode);
// The ramp's name as its legend shows it.
const char* rampName(HistoryRamp ramp);

}  // namespace vornal::desktop
