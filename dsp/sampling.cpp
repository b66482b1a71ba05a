#include "dsp/sampling.h"

#include "bearing/interpolation.h"
#include "dsp/simulation.h"
#include "model/console.h"
#include "model/display_beams.h"
#include "model/sampling_rate.h"

namespace vornal {

SnapshotIndices formIndices(ArrayConfiguration configuration, std::uint32_t b1, std::uint32_t b2,
                            std::uint32_t b3) {
  SnapshotIndices idx{b1, b2, b3, 0, 0, 0, 0};
  auto& [B1, B2, B3, I1, I2, I3, I4] = idx;
  switch (configuration) {
    case ArrayConfiguration::conformal:
      I1 = 256 * (b2 & 15) | b1;
      I2 = 2048 * (b3 & 3) | 8 * b2 | (b1 & 224) / 32;
      break;
    case ArrayConfiguration::circular:
      I1 = 256 * b2 | b1;
      I2 = 256 * b3 | b2;
      I3 = (2 * b1 | (b3 & 2) / 2) & 255;
      I4 = 4 * b1 | (b3 & 3);
      break;
    case ArrayConfiguration::illumination:
      I1 = 2 * (b1 & 28) | (b1 & 224) / 32;
      I2 = 2048 * (b3 & 31) | 8 * b2 | (b1 & 224) / 32;
      I3 = 256 * b3 | b2;
      break;
  }
  return idx;
}

std::vector<BeamLookup> resolveBeamLookups(const ConsoleState& state, const ConfigurationProfile& profile) {
  std::vector<BeamLookup> lookups;
  lookups.reserve(profile.preformedBeams.size());
  for (const PreformedBeam& beam : profile.preformedBeams) {
    lookups.push_back({state.coincidenceTable.at(static_cast<std::size_t>(beam.table - 1)).data(),
                       static_cast<std::size_t>(beam.index)});
  }
  return lookups;
}

namespace {

// A tick finds the coincidence tables gone cold, after 57 ms in which other work had the caches, and reads
// them at random. Asking for them a line after another first lets the memory stream them in, instead of
// answering one scattered read at a time.
void prefetchCoincidenceTables(const ConsoleState& s) {
  constexpr std::size_t kCacheLine = 64;
  for (const std::vector<std::uint8_t>& table : s.coincidenceTable) {
    for (std::size_t i = 0; i < table.size(); i += kCacheLine)
      __builtin_prefetch(table.data() + i);
  }
}

// Steps 1: 800 snapshots, each adding its coincidence scores to the preformed beams' integrators. The
// original's empty pacing loops are realised by the host's tick schedule, not by spinning here.
void integrateSamples(Console& console) {
  ConsoleState& s = console.state;
  const std::vector<BeamLookup>& beams = console.beamLookups;
  float* accumulators = s.beamAccumulator.data();
  const double factor = s.integrationFactor;
  prefetchCoincidenceTables(s);
  for (int sample = 1; sample <= kSamplesPerTick; ++sample) {
    const std::uint32_t b1 = sampleByte(console.random.next());
    const std::uint32_t b2 = sampleByte(console.random.next());
    const std::uint32_t b3 = sampleByte(console.random.next());
    const SnapshotIndices idx = formIndices(console.profile.configuration, b1, b2, b3);
    for (std::size_t k = 0; k < beams.size(); ++k) {
      const std::uint8_t v = beams[k].table[idx[beams[k].index]];
      accumulators[k] = static_cast<float>(static_cast<double>(accumulators[k]) * factor + v);
    }
  }
}

// Steps 3 and 4: the preformed beams' outputs less the Fz bias, spread over the display beams.
void spreadBeamOutputs(Console& console) {
  ConsoleState& s = console.state;
  auto& o = s.beamOutput;
  const auto& beams = console.profile.preformedBeams;
  for (std::size_t k = 0; k < beams.size(); ++k) {
    const float out = static_cast<float>(static_cast<double>(s.beamAccumulator[k]) - s.fzLevel);
    o[beams[k].displayBeam] = out;
    if (beams[k].secondDisplayBeam >= 0) o[beams[k].secondDisplayBeam] = out;
  }
  for (const FillRule& f : console.profile.fills) {
    const double from = o[f.from];
    o[f.target] = f.towards < 0 ? static_cast<float>(from * f.weight)
                                : static_cast<float>((o[f.towards] - from) * f.weight + from);
  }
}

// Step 7: levels from the outputs (unless simulating), then both clamps.
void computeDisplayLevels(Console& console) {
  ConsoleState& s = console.state;
  const bool simulating = console.controls.Check4->value != 0;
  for (int i = 0; i <= kLastDisplayBeam; ++i) {
    float& level = s.displayLevel[i];
    if (!simulating) level = static_cast<float>(3.1 - static_cast<double>(s.beamOutput[i]) / s.videoGain);
    level = clampDisplayLevel(level);
  }
}

}  // namespace

void calcolo(Console& console) {
  ConsoleState& s = console.state;
  integrateSamples(console);
  if (s.rcSeconds == 0) s.fzLevel = kDefaultFzLevel;
  spreadBeamOutputs(console);
  if (s.videoGain == 0) s.videoGain = kDefaultVideoGain;
  simulazione(console);
  computeDisplayLevels(console);
  interpolazione(console);
}

}  // namespace vornal
