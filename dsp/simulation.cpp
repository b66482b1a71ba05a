/*
 * Moves the synthetic targets and writes the SNR readout on every tick. calcolo calls simulazione
 * after spreading the beam outputs and before computeDisplayLevels, which keeps the levels written
 * here while Check4 is set and otherwise overwrites them. The position, tick count and fade clock
 * live in ConsoleState between ticks.
 */
#include "dsp/simulation.h"

#include <cmath>

#include "forms/operations.h"
#include "model/console.h"
#include "model/integration_preset.h"
#include "model/snr.h"

namespace vornal {
namespace {

constexpr float kForcedLevel = 4;
constexpr int kDirectionTicks = 400;
constexpr int kCycleTicks = 4000;
constexpr double kStartPosition = 10;
constexpr double kFadeStep = 0.05;

constexpr double square(double v) {
  return v * v;
}

void advanceTargets(ConsoleState& s, const SimulationProfile& sim, bool on) {
  if (!on) {
    s.simFadeClock = 0;
    if (sim.resetPositionWhileOff) {
      s.simTickCount = 0;
      s.simTargetPosition = 0;
    }
  }
  // Zero stands for a target not yet placed.
  if (s.simTargetPosition == 0) s.simTargetPosition = kStartPosition;
  s.simTickCount = static_cast<std::int16_t>(s.simTickCount + 1);
  // Counts up to 399 move up and 400 to 799 down. Count 4000 still moves up before the reset, so a
  // full cycle has 2000 steps each way.
  const int h = s.simTickCount / kDirectionTicks;
  const double direction = h % 2 == 0 ? 1 : -1;
  s.simTargetPosition = s.simTargetPosition + sim.positionStep * direction;
  if (s.simTickCount == kCycleTicks) s.simTickCount = 0;
  s.simFadeClock = s.simFadeClock + kFadeStep;
}

void drawTargets(ConsoleState& s, const SimulationProfile& sim) {
  const double g = static_cast<float>(s.videoGain / 1500.0);
  for (int i = sim.simulated.first; i <= sim.simulated.last; ++i) {
    // A target lowers the level; ten beams from its centre the dip is down to 37 %.
    const double e1 = std::exp(-0.01 * square(i - sim.beamsPerPosition * s.simTargetPosition));
    const double e2 = std::exp(-0.01 * square(i - sim.fixedTargetBeam));
    const double e3 = std::exp(-0.01 * square(i - sim.fadingTargetBeam));
    const double base = (3.1 - sim.movingDepth * e1) + 0.05 * std::sin(25.0 * i) * std::cos(25.0 * i);
    // The fading dip is 1.5 deep at clock 0 and 0.75 at clock 10, some 200 ticks later.
    s.displayLevel[i] = static_cast<float>(((base - e3 * (1.5 / (1 + 0.1 * s.simFadeClock))) - 0.5 * e2) * g);
  }
}

}  // namespace

void simulazione(Console& console) {
  ConsoleState& s = console.state;
  const SimulationProfile& sim = console.profile.simulation;
  const bool on = console.controls.Check4->value != 0;

  forms::setEnabled(*console.controls.Combo2, !on);
  for (const BeamRange& r : sim.forcedLevels) {
    for (int i = r.first; i <= r.last; ++i)
      s.displayLevel[i] = kForcedLevel;
  }
  advanceTargets(s, sim, on);
  if (on) drawTargets(s, sim);

  // Not yet clamped and, with the simulation off, still the previous tick's level. The division
  // below relies on calcolo having replaced a zero videoGain.
  const double level = s.displayLevel[s.pointedBeam];
  const double x = (3.1 - (1500.0 / s.videoGain) * level) * 1500;
  const double u = s.fzLevel / 2096.0 + (x / 2096 - 1.335);
  s.snrDb = snrDbFromNormalisedOutput(u);
  forms::setCaption(*console.controls.Label1, snrReadout(s.snrDb, "   "));
}

void Check4_Click(Console& console) {
  const bool on = console.controls.Check4->value != 0;
  forms::setBackColor(*console.controls.Check4, on ? forms::kRed : forms::kLightGrey);
  focusPointing(console);
  if (on) applyIntegrationPreset(console.state, kIntegrationPresets[kPresetRc01]);
}

}  // namespace vornal
