/*
 * Answers the range page: the list handlers store the chosen values in the console state, and the
 * button runs calcoloportata, which reads them from there and not from the lists. It builds two
 * figures of allowable loss, one from the measured S/N and one from the detection threshold, and
 * searchRange turns each into a range by stepping outwards. The results go to Label7 and Label9,
 * where the simulation and interpolation check boxes override them.
 */
#include "range/range_prediction.h"

#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "forms/operations.h"
#include "model/console.h"
#include "model/number_text.h"
#include "model/range_lists.h"
#include "model/sonar_equation.h"

namespace vornal {
namespace {

constexpr std::int16_t kDefaultSpreading = 20;
constexpr std::int16_t kDefaultTargetLevel = 27;
constexpr double kFirstRange = 0.1, kRangeStep = 0.1;  // km
constexpr double kEstimatedRangeEnd = 100, kPredictedRangeEnd = 500;

double log10Of(double x) {
  return std::log(x) / std::log(10.0);
}

// The last range of the search whose whole transmission loss matches the whole figure, if any. The
// counter accumulates its steps in double, as the readouts' digits depend on it.
std::optional<double> searchRange(double figure, double spreading, double absorption, double end) {
  std::optional<double> found;
  const double wanted = std::floor(figure);
  // Loss grows with range, so several neighbouring steps share one whole dB and the farthest of
  // them wins. With spreading 20 and absorption near 0.127, a figure of 80.6 is matched from about
  // 8.8 to 9.7 km, and the result is about 9.7.
  for (double r = kFirstRange; r <= end; r += kRangeStep) {
    if (std::floor(transmissionLoss(r, spreading, absorption)) == wanted) found = r;
  }
  // Empty when no step lands on the wanted dB. Close in the steps are coarse: with spreading 20,
  // 0.1 km gives 40 dB and 0.2 km gives 46, so a figure of 43 finds nothing.
  return found;
}

std::string rangeCaption(double range) {
  // Cuts the text and does not round it, so the digits follow the small drift the search counter
  // gathers.
  return "  " + doubleText(range).substr(0, 4);
}

template <std::size_t N>
const ListValue* chosen(const forms::Control& list, const std::array<ListValue, N>& table) {
  for (const ListValue& v : table) {
    if (v.entry == list.text()) return &v;
  }
  // The handlers take this as no choice, and leave both the state and the focus as they were.
  return nullptr;
}

}  // namespace

void Combo1_Click(Console& console) {
  if (const ListValue* v = chosen(*console.controls.Combo1, kTargetSpeeds)) {
    // What is stored is the noise level paired with the speed, not the speed: entry "10" stores
    // 27.
    console.state.targetNoiseLevel = v->value;
    focusPointing(console);
  }
}

void Combo3_Click(Console& console) {
  if (const ListValue* v = chosen(*console.controls.Combo3, kSeaStates)) {
    console.state.seaState = v->value;
    focusPointing(console);
  }
}

void Combo4_Click(Console& console) {
  if (const ListValue* v = chosen(*console.controls.Combo4, kPropagationLaws)) {
    console.state.spreadingCoefficient = v->value;
    focusPointing(console);
  }
  // Runs even when no entry matched, and after the focus has moved when one did.
  dimPointingFrame(console);
}

void combo1_GotFocus(Console& console) {
  dimPointingFrame(console);
}
void combo3_GotFocus(Console& console) {
  dimPointingFrame(console);
}
void combo4_GotFocus(Console& console) {
  dimPointingFrame(console);
}

void Command1_MouseDown(Console& console) {
  forms::setBackColor(*console.controls.Command1, forms::kCyan);
}
void Command1_MouseUp(Console& console) {
  forms::setBackColor(*console.controls.Command1, forms::kLightGrey);
}

void Command1_click(Console& console) {
  calcoloportata(console);
  focusPointing(console);
}

void calcoloportata(Console& console) {
  ConsoleState& s = console.state;
  const ConsoleControls& c = console.controls;

  // 1. Defaults, kept in the state.
  if (s.spreadingCoefficient == 0) s.spreadingCoefficient = kDefaultSpreading;
  // Zero counts as not chosen yet. The sea state gets no such default, because 0 is a valid row of
  // the noise table.
  if (s.targetNoiseLevel == 0) s.targetNoiseLevel = kDefaultTargetLevel;
  if (s.rcSeconds == 0) s.rcSeconds = kDefaultRcSeconds;

  // 2..11. The terms of the passive sonar equation at the centre of the band.
  const SonarTerms t = sonarTerms(s.targetNoiseLevel, s.seaState, console.profile.arrayArea);
  const double wavelength = kSoundSpeed / std::sqrt(kLowBandHz * kHighBandHz);
  const double sl = t.sourceLevel, nl = t.noiseLevel, alpha = t.absorption;
  const double dt = detectionThreshold(static_cast<double>(s.rcSeconds));
  // The loss the equation can afford before the signal sinks to the threshold; t.loss is already
  // negative.
  const double p = ((((sl + t.directivity) - nl) - dt) + t.bandLevel) + t.loss;
  // Stands in for the array's directivity in the estimate: 2 over a wavelength of about 0.72 m
  // gives 4.4, floored to 4 dB.
  const double dil = std::floor(10 * log10Of(2 / wavelength));
  // Uses the measured S/N in place of the threshold, so a stronger signal leaves less loss and
  // gives a shorter range.
  const double e = ((sl + dil) - nl) - s.snrDb;

  // 12..14. The two searches; the estimate never exceeds the prediction.
  std::optional<double> estimated = searchRange(e, s.spreadingCoefficient, alpha, kEstimatedRangeEnd);
  const std::optional<double> predicted = searchRange(p, s.spreadingCoefficient, alpha, kPredictedRangeEnd);
  // An empty prediction counts as 0 here, so it empties the estimate too.
  if (estimated.value_or(0) > predicted.value_or(0)) estimated = predicted;

  // 15..19. The readouts.
  const bool simulating = c.Check4->value != 0;
  const bool interpolating = c.Check2->value != 0;
  forms::setCaption(*c.Label7, estimated ? rangeCaption(*estimated) : "  <.5 ");
  if (simulating) forms::setCaption(*c.Label7, "nulla");
  forms::setCaption(*c.Label9, predicted ? rangeCaption(*predicted) : "  ");
  if (simulating) forms::setCaption(*c.Label9, "nulla");
  // These captions must be set last, since they replace the ranges written above.
  if (interpolating) {
    forms::setCaption(*c.Label9, "nulla");
    forms::setCaption(*c.Label7, "nulla");
  }
}

}  // namespace vornal
