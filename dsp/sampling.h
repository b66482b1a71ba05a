// Noise sampling and beam integration, the heart of every processing tick.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "model/array_configuration.h"
#include "model/load_time_tables.h"
#include "model/profile.h"

namespace vornal {

struct Console;
struct ConsoleState;

inline constexpr float kDefaultFzLevel = 1310;
inline constexpr float kDefaultVideoGain = 750;

// B1, B2, B3 and the configuration's table indices I1..I4 of one snapshot, indexed by IndexSource.
using SnapshotIndices = std::array<std::uint32_t, kIndexSources>;
SnapshotIndices formIndices(ArrayConfiguration configuration, std::uint32_t b1, std::uint32_t b2,
                            std::uint32_t b3);

// One sample byte from a draw in [0, 1): 0..254.
inline std::uint32_t sampleByte(double draw) {
  return static_cast<std::uint32_t>(draw * 255);
}

// Every preformed beam's patterns and scores, from its table's form and its index formula.
BeamPatterns beamPatternsOf(const CoincidenceTableSet& tables, const ConfigurationProfile& profile);

void calcolo(Console& console);

}  // namespace vornal
