#include "app/startup.h"

#include <cstdint>
#include <string>

#include "bearing/pointing.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/integration_preset.h"

namespace vornal {
namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kRedMinute = 60;

}  // namespace

// The clock counts its seconds 0..59 after the first minute, so minute k is shown from the 60 k-th tick
// on; datiiniziali runs at the very first tick only, when both counters are still 0.
void elapsedclock(Console& console) {
  ConsoleState& s = console.state;
  if (s.clockSeconds == 0 && s.clockMinutes == 0) datiiniziali(console);
  s.clockSeconds = static_cast<std::int16_t>(s.clockSeconds + 1);
  if (s.clockSeconds == kSecondsPerMinute) {
    if (s.clockMinutes < INT32_MAX) s.clockMinutes = s.clockMinutes + 1;  // 32 bits: stops, never wraps
    s.clockSeconds = 0;
  }
  const std::string minutes = s.clockMinutes < 1 ? "0" : std::to_string(s.clockMinutes);
  forms::setCaption(*console.controls.Label6, "   " + minutes + "'");
  if (s.clockMinutes == kRedMinute) forms::setBackColor(*console.controls.Label6, forms::kRed);
}

void datiiniziali(Console& console) {
  const ConsoleControls& c = console.controls;
  const IntegrationPreset& preset = kIntegrationPresets[console.profile.startupPreset];
  applyIntegrationPreset(console.state, preset);
  forms::setListIndex(*c.Combo2, forms::findEntry(*c.Combo2, preset.entry));
  console.state.pointedBeam = kCentreBeam;
  forms::setValue(*c.HScroll1, kCentreBeam);
  command14_click(console);
  focusPointing(console);
}

}  // namespace vornal
