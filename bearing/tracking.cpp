#include "bearing/tracking.h"

#include <array>

#include "forms/operations.h"
#include "model/console.h"

namespace vornal {

void inseguimento(Console& console) {
  const ConsoleState& s = console.state;
  int lo = s.pointedBeam - 5;
  int hi = s.pointedBeam + 5;
  if (lo < console.profile.trackingLowerLimit) lo = console.profile.trackingLowerLimit;
  if (hi > kLastDisplayBeam) hi = kLastDisplayBeam;

  std::array<float, kDisplayBeamEntries> w{};
  for (int k = lo; k <= hi; ++k)
    w[k] = static_cast<float>(5 - static_cast<double>(s.displayLevel[k]));
  // Every value below another of the window is cleared; the comparisons see the zeros already written.
  for (int k = lo; k <= hi; ++k) {
    for (int j = lo; j <= hi; ++j) {
      if (w[k] < w[j]) w[k] = 0;
    }
  }
  // Each remaining maximum moves the scroll bar in turn: the last one wins.
  for (int k = lo; k <= hi; ++k) {
    if (w[k] > 0 && console.controls.Check1->value != 0) forms::setValue(*console.controls.HScroll1, k);
  }
}

void Check1_Click(Console& console) {
  const bool on = console.controls.Check1->value != 0;
  if (on) inseguimento(console);
  forms::setBackColor(*console.controls.Check1, on ? forms::kCyan : forms::kLightGrey);
  if (!on) focusPointing(console);
}

}  // namespace vornal
