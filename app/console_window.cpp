/*
 * Builds a console in two stages and gives its timers their work. createConsole returns it with
 * controls and handlers in place but does not run Form_Load, which fills the tables, so a caller
 * can load them another way. After that Timer2_Timer carries the processing and Timer1_Timer the
 * elapsed clock.
 */
#include "app/console_window.h"

#include "app/console_events.h"
#include "app/startup.h"
#include "bearing/readouts.h"
#include "bearing/strongest_beam.h"
#include "dsp/beam_display.h"
#include "dsp/sampling.h"
#include "forms/operations.h"
#include "tables/bearing_table.h"
#include "tables/coincidence_tables.h"
#include "ui/console_layout.h"
#include "ui/control_help.h"

namespace vornal {

std::unique_ptr<Console> createConsole(ArrayConfiguration configuration, RandomSource& random,
                                       const KeyReferences* keys) {
  auto console = std::make_unique<Console>(configuration, random);
  buildConsoleLayout(console->form, configuration);
  describeConsoleControls(console->form, configuration, keys);
  bindConsoleEvents(*console);
  return console;
}

void Form_Load(Console& console) {
  buildCoincidenceTables(console.state, console.profile);
  buildBearingTable(console.state, console.profile);
  // Derived from coincidenceTable, so buildCoincidenceTables has to run first.
  console.beamPatterns = beamPatternsOf(console.state.coincidenceTable, console.profile);
}

void Timer1_Timer(Console& console) {
  elapsedclock(console);
}

void Timer2_Timer(Console& console) {
  // The order matters: the watch reads the levels of this tick and may drop an expired report, and
  // describeDisplay then words what is left.
  correlazione(console);
  watchStrongestBeam(console);
  describeDisplay(console);
  // The bar may stand past the beams the pointing reaches; a screen reader hears the beam the display
  // points, as its description says.
  forms::setToldValue(*console.controls.HScroll1, console.state.pointedBeam);
}

void Timer4_Timer(Console& console) {
  forms::setCaption(*console.controls.Label7, "");
  forms::setCaption(*console.controls.Label9, "");
}

}  // namespace vornal
