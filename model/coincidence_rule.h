// The description of one coincidence table: its number, entry count, last filled index and bit pairs.
#pragma once

#include <cstdint>
#include <span>

namespace vornal {

struct BitPair {
  std::uint8_t a, b;
};

struct CoincidenceRule {
  int number;      // 1..N, the numbering the sampling loop uses
  int entries;     // entries of the table, all 0 beyond lastFilled
  int lastFilled;  // last index filled by the rule
  std::span<const BitPair> pairs;
};

}  // namespace vornal
