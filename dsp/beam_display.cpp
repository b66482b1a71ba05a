/*
 * Draws the beam columns from the stored levels before calcolo replaces them.
 */
#include "dsp/beam_display.h"

#include "dsp/sampling.h"
#include "model/console.h"
#include "model/display_beams.h"

namespace vornal {

void correlazione(Console& console) {
  const ConsoleState& s = console.state;
  const ConfigurationProfile& p = console.profile;
  forms::Surface& surface = console.form.surface;
  surface.beginTick();
  for (int i = p.drawn.first; i <= p.drawn.last; ++i) {
    const forms::Color bar = anyContains(p.yellowBars, i) ? forms::kYellow : forms::kBlack;
    const auto x = static_cast<float>(columnX(i));
    const double level = s.displayLevel[i];
    // Heights run downwards, so a lower level makes a taller bar: level 3.1 ends it at 4710, 90
    // twips above the bottom, and the background starts at 4709.
    surface.line(x, kBarBottom, x, static_cast<float>(level * kLevelScale + 60), bar);
    const forms::Color background = i == s.pointedBeam ? forms::kBrightGreen : forms::kDarkGreen;
    surface.line(x, static_cast<float>(level * kLevelScale + 59), x, kDisplayTop, background);
  }
  calcolo(console);
}

}  // namespace vornal
