// What a console derives once from its coincidence tables and its geometry, so that the processing tick
// reads flat data: each preformed beam's table pointer, and the interpolation's weights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vornal {

// A preformed beam's coincidence table and the value of the snapshot that indexes it, resolved once the
// tables are built, so that a sample reads each table through one pointer.
struct BeamLookup {
  const std::uint8_t* table;
  std::size_t index;  // into the snapshot's indices (SnapshotIndices of the sampling)
};

// The parts of the interpolation sums' weights that depend only on the display beam c and the sampled beam
// i, made once: sin x and x + 0.00001 for x = (c / 8.001 - i) * 3.14, c 0..288, i 0..36. The sums
// divide by the second after multiplying by the first, so that every term is the one the formula gives.
struct InterpolationKernel {
  static constexpr int kSampledBeams = 37;
  std::vector<double> sine, denominator;  // at c * kSampledBeams + i

  static std::size_t at(int c, int i) { return static_cast<std::size_t>(c * kSampledBeams + i); }
};

}  // namespace vornal
