#include "dsp/sampling.h"

#include <algorithm>

#include "bearing/interpolation.h"
#include "contacts/array_geometry.h"
#include "contacts/hydrophone_signal.h"
#include "contacts/motion.h"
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

BeamPatterns beamPatternsOf(const CoincidenceTableSet& tables, const ConfigurationProfile& profile) {
  constexpr std::size_t kVector = 16;
  constexpr std::size_t kPatterns = CoincidenceTableForm::kPatterns;
  BeamPatterns patterns;
  patterns.beams = profile.preformedBeams.size();
  patterns.stride = (patterns.beams + kVector - 1) / kVector * kVector;
  patterns.rows.assign(BeamPatterns::kRows * patterns.stride, 0);
  patterns.scores.assign(patterns.beams * kPatterns, 0);
  for (std::size_t k = 0; k < patterns.beams; ++k) {
    const PreformedBeam& beam = profile.preformedBeams[k];
    const CoincidenceTableForm& form = tables.form(static_cast<std::size_t>(beam.table - 1));
    // Each byte alone, the other two 0: its part of the index, and so of the pattern.
    for (std::size_t byte = 0; byte < 3; ++byte) {
      for (std::uint32_t value = 0; value < 256; ++value) {
        std::array<std::uint32_t, 3> b{};
        b[byte] = value;
        const SnapshotIndices idx = formIndices(profile.configuration, b[0], b[1], b[2]);
        patterns.rows[(byte * 256 + value) * patterns.stride + k] =
            form.patternOf(idx[static_cast<std::size_t>(beam.index)]);
      }
    }
    std::copy(form.scoreOfPattern.begin(), form.scoreOfPattern.end(),
              patterns.scores.begin() + static_cast<std::ptrdiff_t>(k * kPatterns));
  }
  return patterns;
}

namespace {

// A tick finds the patterns gone cold, after 57 ms in which other work had the caches, and reads nearly all
// of their lines in an order the snapshots make random. Asking for them a line after another first lets the
// memory stream them in, instead of answering one scattered read at a time.
void prefetchPatterns(const BeamPatterns& patterns) {
  constexpr std::size_t kCacheLine = 64;
  for (std::size_t i = 0; i < patterns.rows.size(); i += kCacheLine)
    __builtin_prefetch(patterns.rows.data() + i);
  for (std::size_t i = 0; i < patterns.scores.size(); i += kCacheLine)
    __builtin_prefetch(patterns.scores.data() + i);
}

// The three bytes of each snapshot while no contact is in the water: drawn as they always were.
struct DrawnBytes {
  RandomSource& random;
  std::array<std::uint32_t, 3> next(int) {
    return {sampleByte(random.next()), sampleByte(random.next()), sampleByte(random.next())};
  }
};

// The three bytes of each snapshot of the words the contacts' signals made.
struct WordBytes {
  const TickWords& words;
  std::array<std::uint32_t, 3> next(int sample) const {
    const std::uint32_t w = words[static_cast<std::size_t>(sample - 1)];
    return {w & 255, (w >> 8) & 255, (w >> 16) & 255};
  }
};

// Steps 1: 800 snapshots, each adding its coincidence scores to the preformed beams' integrators. The
// original's empty pacing loops are realised by the host's tick schedule, not by spinning here. Each beam's
// score is the score of the xor of the three patterns its snapshot's bytes select.
template <class Bytes>
void integrateSamples(Console& console, Bytes bytes) {
  const BeamPatterns& patterns = console.beamPatterns;
  prefetchPatterns(patterns);
  const std::size_t beams = patterns.beams;
  const std::uint8_t* scores = patterns.scores.data();
  float* accumulators = console.state.beamAccumulator.data();
  const double factor = console.state.integrationFactor;
  for (int sample = 1; sample <= kSamplesPerTick; ++sample) {
    const auto [b1, b2, b3] = bytes.next(sample);
    const std::uint8_t* r1 = patterns.row(0, b1);
    const std::uint8_t* r2 = patterns.row(1, b2);
    const std::uint8_t* r3 = patterns.row(2, b3);
    for (std::size_t k = 0; k < beams; ++k) {
      const std::uint8_t v = scores[k * CoincidenceTableForm::kPatterns + (r1[k] ^ r2[k] ^ r3[k])];
      accumulators[k] = static_cast<float>(static_cast<double>(accumulators[k]) * factor + v);
    }
  }
}

// The same from the full tables, once an entry has been changed and the forms no longer describe them.
template <class Bytes>
void integrateSamplesFromTables(Console& console, Bytes bytes) {
  ConsoleState& s = console.state;
  const auto& beams = console.profile.preformedBeams;
  float* accumulators = s.beamAccumulator.data();
  const double factor = s.integrationFactor;
  for (int sample = 1; sample <= kSamplesPerTick; ++sample) {
    const auto [b1, b2, b3] = bytes.next(sample);
    const SnapshotIndices idx = formIndices(console.profile.configuration, b1, b2, b3);
    for (std::size_t k = 0; k < beams.size(); ++k) {
      const std::uint8_t* table =
          s.coincidenceTable.expandedTable(static_cast<std::size_t>(beams[k].table - 1));
      const std::uint8_t v = table[idx[static_cast<std::size_t>(beams[k].index)]];
      accumulators[k] = static_cast<float>(static_cast<double>(accumulators[k]) * factor + v);
    }
  }
}

// The contacts move on by a tick's time, then make this tick's snapshot words.
void drawContacts(Console& console, TickWords& words) {
  const ConsoleState& s = console.state;
  std::array<double, kMaxContacts> snr{};
  for (std::size_t i = 0; i < console.contacts.size(); ++i) {
    if (!console.contacts[i]) continue;
    moveContact(*console.contacts[i], tickSeconds());
    snr[i] =
        contactSnrDb(*console.contacts[i], s.seaState, s.spreadingCoefficient, console.profile.arrayArea);
  }
  drawContactSnapshots(console.contacts, snr, geometryOf(console.profile.configuration), console.random,
                       words);
}

bool anyContact(const Console& console) {
  for (const auto& c : console.contacts) {
    if (c) return true;
  }
  return false;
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

// Step 1 from whichever bytes this tick's snapshots are.
template <class Bytes>
void integrate(Console& console, Bytes bytes) {
  ConsoleState& s = console.state;
  if (s.coincidenceTable.expanded()) {
    integrateSamplesFromTables(console, bytes);
  } else {
    // A console whose tables were handed to it rather than built at its load derives its patterns here.
    if (console.beamPatterns.empty())
      console.beamPatterns = beamPatternsOf(s.coincidenceTable, console.profile);
    integrateSamples(console, bytes);
  }
}

}  // namespace

void calcolo(Console& console) {
  ConsoleState& s = console.state;
  if (anyContact(console)) {
    TickWords words;
    drawContacts(console, words);
    integrate(console, WordBytes{words});
  } else {
    integrate(console, DrawnBytes{console.random});
  }
  if (s.rcSeconds == 0) s.fzLevel = kDefaultFzLevel;
  spreadBeamOutputs(console);
  if (s.videoGain == 0) s.videoGain = kDefaultVideoGain;
  simulazione(console);
  computeDisplayLevels(console);
  interpolazione(console);
}

}  // namespace vornal
