// Noise sampling and beam integration, the heart of every processing tick.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/array_configuration.h"
#include "app/profile.h"

namespace vornal {

struct Console;
struct ConsoleState;

inline constexpr int kSamplesPerTick = 800;
inline constexpr double kSamplesPerSecond = 14000;
inline constexpr float kLevelFloor = 0.97f;    // strongest level shown
inline constexpr float kLevelCeiling = 3.16f;  // above it a level is shown as kNoBarLevel
inline constexpr float kNoBarLevel = 3.1f;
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

// The two clamps of a display level: below the floor it is the floor, above the ceiling no bar.
constexpr float clampDisplayLevel(float level) {
  if (level < kLevelFloor) level = kLevelFloor;
  if (level > kLevelCeiling) level = kNoBarLevel;
  return level;
}

// A preformed beam's coincidence table and the value of the snapshot that indexes it, resolved once the
// tables are built, so that a sample reads each table through one pointer.
struct BeamLookup {
  const std::uint8_t* table;
  std::size_t index;  // into SnapshotIndices
};
std::vector<BeamLookup> resolveBeamLookups(const ConsoleState& state, const ConfigurationProfile& profile);

void calcolo(Console& console);

}  // namespace vornal
