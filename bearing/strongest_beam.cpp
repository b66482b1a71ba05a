#include "bearing/strongest_beam.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "bearing/readouts.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/profile.h"
#include "model/sampling_rate.h"
#include "model/snr.h"

namespace vornal {
namespace {

const std::size_t kWatchedTicks =
    static_cast<std::size_t>(std::ceil(kStrongestWatchSeconds * kSamplesPerSecond / kSamplesPerTick));

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Whether the first of two beams is the stronger: the smaller level, of equal levels (at the floor's clamp,
// or without a bar) the larger raw output.
bool stronger(float level, double output, float otherLevel, double otherOutput) {
  if (level != otherLevel) return level < otherLevel;
  return output > otherOutput;
}

// A beam the watch looks at: the pointing reaches it and BRQ gives its bearing there.
bool watched(const ConfigurationProfile& profile, int beam) {
  return !profile.bearingHasMark || anyContains(profile.bearingShown, beam);
}

// The strongest sighting of those that stood out, the latest of equals (the one the display shows now);
// nullptr when none did.
const StrongestSighting* strongestRecent(const std::vector<StrongestSighting>& recent) {
  const StrongestSighting* best = nullptr;
  for (const StrongestSighting& sighting : recent) {
    if (!sighting.standsOut) continue;
    if (!best || !stronger(best->level, best->output, sighting.level, sighting.output)) best = &sighting;
  }
  return best;
}

void composeReport(Console& console) {
  const auto& recent = console.strongest.recent;
  std::string& report = console.strongest.report;
  const std::string seconds = "negli ultimi " + std::to_string(kStrongestWatchSeconds) + " secondi";
  if (recent.empty()) {
    report = "Nessun fascio osservato ancora";
    return;
  }
  const StrongestSighting* best = strongestRecent(recent);
  if (!best) {
    report = "Nessun fascio spicca " + seconds + ": il display li mostra tutti allo stesso livello";
    return;
  }
  report = "Fascio più forte " + seconds + ": " + std::to_string(best->beam) + ", ";
  appendBearingWords(console, best->beam, report);
  report += best->snrKnown ? ", S/N " + trimmed(snrReadout(best->snrDb, "")) + " dB"
                           : ", S/N non misurato con Simul. o Interp.";
  const int pointed = console.state.pointedBeam;
  if (console.controls.Check1->value == 0) {
    report += "; inseguimento automatico escluso";
  } else if (pointed == best->beam) {
    report += "; l'inseguimento automatico lo tiene";
  } else {
    report += "; l'inseguimento automatico tiene il fascio " + std::to_string(pointed);
  }
}

}  // namespace

void watchStrongestBeam(Console& console) {
  StrongestBeamWatch& watch = console.strongest;
  if (!watch.report.empty() && ++watch.reportAge > kWatchedTicks) {
    watch.report.clear();
    forms::withdrawAnnouncement(console.form);
  }
  const ConsoleState& s = console.state;
  const ConfigurationProfile& profile = console.profile;
  const BeamRange& reach = profile.pointingLimits;
  int strongest = -1;
  float weakest = 0;
  for (int beam = reach.first; beam <= reach.last; ++beam) {
    if (!watched(profile, beam)) continue;
    const float level = s.displayLevel[beam];
    if (strongest < 0) {
      strongest = beam;
      weakest = level;
      continue;
    }
    weakest = std::max(weakest, level);
    // Of beams alike in level and output the last, as the tracking leaves the pointing on the last of equals.
    if (!stronger(s.displayLevel[strongest], s.beamOutput[strongest], level, s.beamOutput[beam]))
      strongest = beam;
  }
  if (strongest < 0) return;
  // The S/N formula holds for the integrated beams only, not for the pictures that replace them.
  const bool known = console.controls.Check2->value == 0 && console.controls.Check4->value == 0;
  const float snr = known ? snrDbFromNormalisedOutput(normalisedOutput(s, strongest)) : 0;
  auto& recent = console.strongest.recent;
  recent.push_back({static_cast<std::int16_t>(strongest), s.displayLevel[strongest], s.beamOutput[strongest],
                    snr, known, s.displayLevel[strongest] < weakest});
  if (recent.size() > kWatchedTicks)
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(kWatchedTicks));
  const StrongestSighting* best = strongestRecent(recent);
  console.strongest.named = best ? best->beam : -1;
}

void reportStrongestBeam(Console& console) {
  composeReport(console);
  console.strongest.reportAge = 0;
  forms::announce(console.form, console.strongest.report);
  describeDisplay(console);
}

}  // namespace vornal
