// The seeded random operator: a console session that interleaves the console's timers with every action an
// operator can take, checking the invariants after each one. The same seed replays the same session.
#pragma once

#include <cstdint>
#include <string>

#include "model/array_configuration.h"

namespace vornal::soak {

struct SoakReport {
  ArrayConfiguration configuration = ArrayConfiguration::conformal;
  std::uint64_t seed = 0;
  long ticks = 0;        // processing ticks (Timer2)
  long clockTicks = 0;   // Timer1
  long minuteTicks = 0;  // Timer4
  long actions = 0;      // operator operations
  long steps = 0;        // ticks of every timer and operator operations, in the order they ran
  long longRuns = 0;     // runs of a thousand or more of the same press
  int switchSettings =
      0;  // of the eight settings of "&Ins. Aut.", "In&terp." and "&Simul.", how many ran a tick
  std::string failure;  // seed, step, action and every failed invariant; empty when the session passed

  bool passed() const { return failure.empty(); }
  double consoleMinutes() const;  // the console time the processing ticks stand for
};

// Opens the configuration's console from the selector and runs `ticks` processing ticks with the random
// operator acting between them. Stops at the first step after which an invariant fails. Returns passed().
bool runSoak(ArrayConfiguration configuration, std::uint64_t seed, long ticks, SoakReport& report);

// One line: configuration, seed, counts, console time and the verdict.
std::string summaryLine(const SoakReport& report);

}  // namespace vornal::soak
