// What a console derives once from its coincidence tables and its geometry, so that the processing tick
// reads flat data: the preformed beams' patterns and scores, and the interpolation's weights.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/coincidence_table_set.h"

namespace vornal {

// Every preformed beam's coincidence score of a snapshot, in the form a sample reads fastest. A beam's
// table index is made of the snapshot's bits and its pattern of disagreeing pairs is linear in the index's
// bits, so the pattern is the xor of three parts, one from each of the snapshot's bytes: each byte value
// selects a row of patterns, one byte a beam, and the beam's score of the xor of its three is its table's
// entry. A few kilobytes in all, where the tables they stand for are up to a megabyte.
struct BeamPatterns {
  static constexpr std::size_t kRows = 3 * 256;
  std::size_t beams = 0;
  std::size_t stride = 0;            // bytes a row: beams rounded up to a whole vector
  std::vector<std::uint8_t> rows;    // at (snapshotByte * 256 + value) * stride + beam
  std::vector<std::uint8_t> scores;  // at beam * CoincidenceTableForm::kPatterns + pattern

  bool empty() const { return beams == 0; }
  const std::uint8_t* row(std::size_t snapshotByte, std::uint32_t value) const {
    return rows.data() + (snapshotByte * 256 + value) * stride;
  }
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
