// The band-limited (sin x / x) interpolation of the display between sampled beams, "In&terp.".
#pragma once

#include <cstddef>
#include <vector>

namespace vornal {

struct Console;

// The parts of the sums' weights that depend only on the display beam c and the sampled beam i, made once
// at load: sin x and x + 0.00001 for x = (c / 8.001 - i) * 3.14, c 0..288, i 0..36. The sums divide by
// the second after multiplying by the first, so that every term is the one the formula gives.
struct InterpolationKernel {
  static constexpr int kSampledBeams = 37;
  std::vector<double> sine, denominator;  // at c * kSampledBeams + i

  static std::size_t at(int c, int i) { return static_cast<std::size_t>(c * kSampledBeams + i); }
};
InterpolationKernel makeInterpolationKernel();

void interpolazione(Console& console);
void Check2_Click(Console& console);

}  // namespace vornal
