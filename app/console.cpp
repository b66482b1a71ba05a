/*
 * Builds a console from its configuration's profile and gives its timers their work. createConsole
 * lays out the form before it binds the events, since binding looks the controls up by name.
 * Form_Load fills the tables first and then hands the same state to resolveBeamLookups.
 */
#include "app/console.h"

#include "forms/operations.h"

#include "app/console_events.h"
#include "bearing/interpolation.h"
#include "dsp/beam_display.h"
#include "tables/bearing_table.h"
#include "tables/coincidence_tables.h"
#include "ui/console_layout.h"

namespace vornal {

// The form's name and the size of the state are read from profile, so Console must declare profile
// ahead of both.
Console::Console(ArrayConfiguration configuration, RandomSource& randomSource)
    : profile(profileOf(configuration)),
      form(std::string(profile.formName)),
      state(profile.preformedBeams.size()),
      random(randomSource) {}

std::unique_ptr<Console> createConsole(ArrayConfiguration configuration, RandomSource& random) {
  auto console = std::make_unique<Console>(configuration, random);
  buildConsoleLayout(console->form, configuration);
  bindConsoleEvents(*console);
  return console;
}

void Form_Load(Console& console) {
  buildCoincidenceTables(console.state, console.profile);
  buildBearingTable(console.state, console.profile);
  console.beamLookups = resolveBeamLookups(console.state, console.profile);
  console.interpolationKernel = makeInterpolationKernel();
}

void Timer1_Timer(Console& console) {
  elapsedclock(console);
}

void Timer2_Timer(Console& console) {
  correlazione(console);
}

void Timer4_Timer(Console& console) {
  forms::setCaption(*console.controls.Label7, "");
  forms::setCaption(*console.controls.Label9, "");
}

}  // namespace vornal
