#include "bearing/pointing.h"

#include <algorithm>
#include <cmath>

#include "forms/operations.h"
#include "model/console.h"
#include "model/display_beams.h"

namespace vornal {
namespace {

constexpr int kBeamsPerAudioStep = 4;

// The large step is Ctrl's only while it is held: any input on the bar without Ctrl in its shift state
// ends it, since a Ctrl released where this bar's key-up never saw it (in another window, say) would
// otherwise leave it behind.
void endLargeStepWithoutCtrl(Console& console, int shift) {
  if ((shift & forms::kShiftCtrl) == 0) forms::setSmallChange(*console.controls.HScroll1, 1);
}

}  // namespace

void HScroll1_GotFocus(Console& console) {
  forms::setBackColor(*console.controls.Frame6, forms::kCyan);
  // A Ctrl released while another control had the focus never reached the key-up below: the large step
  // lasts only while Ctrl is down on the scroll bar.
  forms::setSmallChange(*console.controls.HScroll1, 1);
}

void HScroll1_KeyDown(Console& console, int keyCode, int shift) {
  forms::Control& scroll = *console.controls.HScroll1;
  if (keyCode == forms::kKeyCtrl) {
    forms::setSmallChange(scroll, kLargePointingStep);
  } else {
    endLargeStepWithoutCtrl(console, shift);
  }
  if (!console.profile.keyDownLimits) return;
  const BeamRange& limits = console.profile.pointingLimits;
  if (scroll.value > limits.last) forms::setValue(scroll, limits.last);
  if (scroll.value < limits.first) forms::setValue(scroll, limits.first);
}

void HScroll1_MouseDown(Console& console, int shift) {
  endLargeStepWithoutCtrl(console, shift);
}

void HScroll1_Keyup(Console& console, int keyCode, int /*shift*/) {
  if (keyCode == forms::kKeyCtrl) forms::setSmallChange(*console.controls.HScroll1, 1);
}

void HScroll1_Change(Console& console) {
  ConsoleState& s = console.state;
  s.previousAudioStep = s.audioStep;
  s.audioStep = static_cast<float>(std::floor(console.controls.HScroll1->value / double{kBeamsPerAudioStep}));
  if (s.audioStep != s.previousAudioStep) forms::setBackColor(*console.controls.Command14, forms::kLightGrey);
}

void Form_Mousedown(Console& console, int /*button*/, int /*shift*/, double x, double /*y*/) {
  // Kept within the 16-bit range before rounding so that any position converts; the limits below cut it
  // to the sector anyway.
  const double offset = std::isnan(x) ? 0 : (x - kColumnOrigin) / kColumnSpacing;
  const double column = std::clamp(offset, -32768.0, 32767.0);
  auto beam = static_cast<std::int16_t>(std::nearbyint(column));
  const BeamRange& limits = console.profile.pointingLimits;
  if (beam > limits.last) beam = limits.last;
  if (beam < limits.first) beam = limits.first;
  console.state.pointedBeam = beam;
  forms::setValue(*console.controls.HScroll1, beam);
}

void command14_click(Console& console) {
  focusPointing(console);
  forms::setBackColor(*console.controls.Command14, forms::kCyan);
  // The original's short pacing pause between the two focus requests has no observable effect; it is
  // left out rather than spun.
  focusPointing(console);
}

}  // namespace vornal
