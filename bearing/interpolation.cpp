/*
 * Fills in the display between sampled beams, which are every eighth display beam, by summing sin
 * x / x terms. interpolazione clears the sums, forms them while Check2 is on, writes them to the
 * display levels, clamps those and ends with indice, which refreshes the readouts. The kernel of
 * sines and denominators depends on nothing but beam numbers, so the console keeps it once it is
 * made.
 */
#include "bearing/interpolation.h"

#include <cmath>

#include "bearing/readouts.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/display_beams.h"

namespace vornal {
namespace {

constexpr int kLastSampledBeam = InterpolationKernel::kSampledBeams - 1;  // display beams 8 * 0 .. 8 * 36
constexpr double kInterpolatedOffset = 2.8;

struct SampledWindow {
  int lo, hi;
};

// Without windowFollowsScroll the sum takes sampled beams 1 to 36. With it, it takes up to seven
// around the bar's position: 100 / 8 is 12, giving 9 to 15; 10 gives 0 to 6; 280 gives 32 to 36,
// the upper end being cut from 38.
SampledWindow sampledWindow(const Console& console) {
  if (!console.profile.interpolation.windowFollowsScroll) return {1, kLastSampledBeam};
  int lo = console.controls.HScroll1->value / 8 - 3;
  if (lo < 0) lo = 0;
  int hi = lo + 6;
  if (hi > kLastSampledBeam) hi = kLastSampledBeam;
  return {lo, hi};
}

// Step 3: the sin x / x sums. They are only shown while "In&terp." is on, so they are only formed then.
// Each term is (beamOutput[8 i] / videoGain * sin x) / (x + 0.00001), with sin x and the denominator from
// the kernel and the quotient of each sampled beam formed once.
void sumSampledBeams(ConsoleState& s, const InterpolationKernel& kernel, const BeamRange& computed,
                     SampledWindow window) {
  // Only entries lo to hi are filled, and the sum below reads just that range.
  double sampled[InterpolationKernel::kSampledBeams];
  for (int i = window.lo; i <= window.hi; ++i)
    sampled[i] = s.beamOutput[8 * i] / static_cast<double>(s.videoGain);
  for (int c = computed.first; c <= computed.last; ++c) {
    const double* sine = &kernel.sine[InterpolationKernel::at(c, 0)];
    const double* denominator = &kernel.denominator[InterpolationKernel::at(c, 0)];
    float sum = s.interpolatedOutput[c];
    // The sum is narrowed to float after each term, so the order of the terms and the type of sum
    // both affect the last digits.
    for (int i = window.lo; i <= window.hi; ++i)
      sum = static_cast<float>(sum + (sampled[i] * sine[i]) / denominator[i]);
    s.interpolatedOutput[c] = sum;
  }
}

}  // namespace

InterpolationKernel makeInterpolationKernel() {
  InterpolationKernel kernel;
  // The index where the row after the last display beam would start is the size of the whole
  // table.
  const std::size_t size = InterpolationKernel::at(kLastDisplayBeam + 1, 0);
  kernel.sine.resize(size);
  kernel.denominator.resize(size);
  for (int c = 0; c <= kLastDisplayBeam; ++c) {
    for (int i = 0; i <= kLastSampledBeam; ++i) {
      // At c = 0, i = 0, x is 0, and the small constant in the denominator makes the term 0
      // instead of 0 / 0. At c = 8, i = 1, x is about -0.00039 and the quotient about 1.03.
      const double x = (c / 8.001 - i) * 3.14;
      kernel.sine[InterpolationKernel::at(c, i)] = std::sin(x);
      kernel.denominator[InterpolationKernel::at(c, i)] = x + 0.00001;
    }
  }
  return kernel;
}

namespace {

// The console's kernel, made the first time the sums are formed.
const InterpolationKernel& kernelOf(Console& console) {
  // An empty sine table marks a kernel that has not been made yet.
  if (console.interpolationKernel.sine.empty()) console.interpolationKernel = makeInterpolationKernel();
  return console.interpolationKernel;
}

}  // namespace

void interpolazione(Console& console) {
  ConsoleState& s = console.state;
  const InterpolationProfile& ip = console.profile.interpolation;
  // With Check4 on as well, the sums are still formed but the display levels are not taken from
  // them.
  const bool replacing = console.controls.Check2->value != 0 && console.controls.Check4->value == 0;

  // sumSampledBeams adds to what is already there, so without this the sums would grow from call
  // to call.
  for (int c = 1; c <= kLastDisplayBeam; ++c)
    s.interpolatedOutput[c] = 0;
  const SampledWindow window = sampledWindow(console);
  if (console.controls.Check2->value != 0) sumSampledBeams(s, kernelOf(console), ip.computed, window);

  for (int c = ip.replaced.first; c <= ip.replaced.last; ++c) {
    float& level = s.displayLevel[c];
    // The scale is inverted: a larger sum gives a smaller level, so a sum of 1 gives 1.8.
    if (replacing) level = static_cast<float>(kInterpolatedOffset - s.interpolatedOutput[c]);
    if (level < kLevelFloor) level = kLevelFloor;
    // NaN fails both comparisons, hence its own test. The clamping applies even when the levels
    // were not replaced.
    if (level > kNoBarLevel || std::isnan(level)) level = kNoBarLevel;
  }
  indice(console);
}

void Check2_Click(Console& console) {
  const bool on = console.controls.Check2->value != 0;
  // Switching on takes effect at once; switching off leaves the levels already written as they
  // are.
  if (on) interpolazione(console);
  forms::setBackColor(*console.controls.Check2, on ? forms::kCyan : forms::kLightGrey);
  focusPointing(console);
}

}  // namespace vornal
