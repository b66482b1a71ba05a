// The console window object: its form with every control, its ConsoleState, its tables and its random
// source. The procedures and handlers of the console are free functions on it.
#pragma once

#include <vector>

#include "forms/form.h"
#include "model/console_state.h"
#include "model/load_time_tables.h"
#include "model/profile.h"
#include "model/random_source.h"

namespace vornal {

// The controls the console's procedures touch, resolved once by name when the window is created.
struct ConsoleControls {
  forms::Control *Label1, *Label3, *Label5, *Label6, *Label7, *Label9;
  forms::Control *Combo1, *Combo2, *Combo3, *Combo4;
  forms::Control* HScroll1;
  forms::Control *Check1, *Check2, *Check3, *Check4;
  forms::Control *Command1, *Command2, *Command3, *Command4, *Command7, *Command8, *Command14;
  forms::Control* Frame6;
  forms::Control *Timer1, *Timer2, *Timer3, *Timer4;
};

struct Console {
  Console(ArrayConfiguration configuration, RandomSource& random);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const ConfigurationProfile& profile;
  forms::Form form;
  ConsoleState state;
  RandomSource& random;
  ConsoleControls controls{};
  // Made at load from the coincidence tables: each preformed beam's patterns and scores.
  BeamPatterns beamPatterns;
  // Made the first time the interpolation's sums are formed (empty until then): most sessions never turn
  // "In&terp." on, and the weights are a table of some 170 kB.
  InterpolationKernel interpolationKernel;
};

}  // namespace vornal
