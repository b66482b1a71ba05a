// The console window object: its form with every control, its ConsoleState, its tables and its random
// source, and the two focus moves every subsystem's handlers end with. The procedures and handlers of the
// console are free functions on it, in the subsystem that owns each.
#pragma once

#include <string>
#include <vector>

#include "forms/form.h"
#include "model/console_state.h"
#include "model/contact.h"
#include "model/load_time_tables.h"
#include "model/profile.h"
#include "model/random_source.h"
#include "model/strongest_beam_watch.h"

namespace vornal {

// The controls the console's procedures touch, resolved once by name when the window is created; beside
// each, its role in the layout (ui/console_layout.cpp).
struct ConsoleControls {
  forms::Control* Label1;     // S/N readout
  forms::Control* Label3;     // RC readout
  forms::Control* Label5;     // BRQ readout
  forms::Control* Label6;     // elapsed-time readout
  forms::Control* Label7;     // estimated range readout
  forms::Control* Label9;     // predicted range readout
  forms::Control* Combo1;     // speed list
  forms::Control* Combo2;     // integration list
  forms::Control* Combo3;     // sea-state list
  forms::Control* Combo4;     // propagation list
  forms::Control* HScroll1;   // pointing scroll bar
  forms::Control* Check1;     // tracking switch
  forms::Control* Check2;     // interpolation switch
  forms::Control* Check3;     // Fz switch
  forms::Control* Check4;     // simulation switch
  forms::Control* Command1;   // range button
  forms::Control* Command2;   // Fz up
  forms::Control* Command3;   // Fz down
  forms::Control* Command4;   // restore button
  forms::Control* Command7;   // video gain down
  forms::Control* Command8;   // video gain up
  forms::Control* Command14;  // audio pointing button
  forms::Control* Frame6;     // pointing frame
  forms::Control* Timer1;     // elapsed-time clock
  forms::Control* Timer2;     // processing tick
  forms::Control* Timer3;     // spare timer
  forms::Control* Timer4;     // range readouts' clearing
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
  // The strongest beams of the last seconds, for the operator's question (F3).
  StrongestBeamWatch strongest;
  // Where the display's description is written on each tick before the form takes it when it differs:
  // kept, so that writing it allocates nothing once it has room.
  std::string describing;
  // The contacts in the water: none until the runner places one.
  ContactSet contacts;
};

// The console's own focus rules, which handlers of every subsystem follow: almost every handler gives the
// keyboard focus back to the pointing scroll bar, and the lists' focus handlers dim the pointing frame
// back to the button face.
void focusPointing(Console& console);
void dimPointingFrame(Console& console);

}  // namespace vornal
