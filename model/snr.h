// The S/N estimate that inverts the arcsine law of a one-bit correlator, shared by the readout and the
// target simulation, and the readout text made from it.
#pragma once

#include <string>
#include <string_view>

namespace vornal {

inline constexpr float kSnrFloorDb = -25;
// Where sin(theta) evaluates to exactly 1 the formula has no finite value; the readout shows the value the
// formula reaches just off that pole instead.
inline constexpr float kSnrAtPoleDb = 160;

// u is the normalised output; clamped to 0..1.34, then turned into dB, at least kSnrFloorDb.
float snrDbFromNormalisedOutput(double u);

// The first three characters of Int(snrDb), after blanks, or after "  +" when positive.
std::string snrReadout(float snrDb, std::string_view blanks);

}  // namespace vornal
