/*
 * Keeps a short history of the strongest beam of each tick and, when asked, turns it into an
 * Italian sentence for the screen reader. watchStrongestBeam appends one sighting per call to
 * console.strongest.recent; reportStrongestBeam picks the best of them, stores the sentence in
 * console.strongest.report and refreshes the display's description. A lower display level means a
 * stronger beam throughout.
 */
#include "bearing/strongest_beam.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "bearing/readouts.h"
#include "forms/operations.h"
#include "model/console.h"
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

void composeReport(Console& console) {
  const auto& recent = console.strongest.recent;
  std::string& report = console.strongest.report;
  const std::string seconds = "negli ultimi " + std::to_string(kStrongestWatchSeconds) + " secondi";
  if (recent.empty()) {
    report = "Nessun fascio osservato ancora";
    return;
  }
  // Taking front() relies on the return above for an empty history.
  const StrongestSighting* best = &recent.front();
  for (const StrongestSighting& sighting : recent) {
    // The latest of equals: the one the display shows now.
    if (sighting.level <= best->level) best = &sighting;
  }
  report = "Fascio più forte " + seconds + ": " + std::to_string(best->beam) + ", ";
  appendBearingWords(console, best->beam, report);
  report += best->snrKnown ? ", S/N " + trimmed(snrReadout(best->snrDb, "")) + " dB"
                           : ", S/N non misurato con Simul. o Interp.";
  // Pointing and Check1 are read at the question, while the sighting may be seconds old, so the
  // two beams can differ.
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
  const ConsoleState& s = console.state;
  const BeamRange& reach = console.profile.pointingLimits;
  int strongest = reach.first;
  for (int beam = reach.first; beam <= reach.last; ++beam) {
    // Strict, so among equal levels the lowest-numbered beam wins.
    if (s.displayLevel[beam] < s.displayLevel[strongest]) strongest = beam;
  }
  // The S/N formula holds for the integrated beams only, not for the pictures that replace them.
  const bool known = console.controls.Check2->value == 0 && console.controls.Check4->value == 0;
  // The 0 is only a filler: composeReport reads snrDb only when snrKnown is set.
  const float snr = known ? snrDbFromNormalisedOutput(normalisedOutput(s, strongest)) : 0;
  auto& recent = console.strongest.recent;
  recent.push_back({static_cast<std::int16_t>(strongest), s.displayLevel[strongest], snr, known});
  if (recent.size() > kWatchedTicks)
    recent.erase(recent.begin(), recent.end() - static_cast<std::ptrdiff_t>(kWatchedTicks));
}

void reportStrongestBeam(Console& console) {
  composeReport(console);
  // Must follow composeReport, since the description includes the report.
  describeDisplay(console);
}

}  // namespace vornal
