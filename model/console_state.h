// Every per-console variable, created with the console window and discarded with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/coincidence_table_set.h"
#include "model/profile.h"

namespace vornal {

// The time constant the S/N readout and the range calculator assume while rcSeconds is still 0.
inline constexpr float kDefaultRcSeconds = 0.1f;

using BeamArray = std::array<float, kDisplayBeamEntries>;

// Degrees for the conformal and illumination consoles, ready-made texts for the circular one.
struct BearingTable {
  std::array<float, kDisplayBeamEntries> degrees{};
  std::array<std::string, kDisplayBeamEntries> text{};
};

struct ConsoleState {
  explicit ConsoleState(std::size_t preformedBeams) : beamAccumulator(preformedBeams, 0.0f) {}

  BeamArray displayLevel{};
  BeamArray beamOutput{};
  BeamArray interpolatedOutput{};
  CoincidenceTableSet coincidenceTable;  // table k at [k - 1]
  BearingTable bearingTable;
  std::vector<float> beamAccumulator;

  double integrationFactor = 0;
  float rcSeconds = 0;
  float videoGain = 0;
  float fzLevel = 0;
  std::int16_t pointedBeam = 0;
  float audioStep = 0;
  float previousAudioStep = 0;
  float snrDb = 0;
  std::int16_t targetNoiseLevel = 0;
  std::int16_t seaState = 0;
  std::int16_t spreadingCoefficient = 0;
  double simTargetPosition = 0;
  std::int16_t simTickCount = 0;
  double simFadeClock = 0;
  std::int16_t clockSeconds = 0;
  std::int32_t clockMinutes = 0;
};

}  // namespace vornal
