#include "tables/coincidence_tables.h"

#include <array>
#include <bit>
#include <cmath>

namespace vornal {

std::uint8_t coincidenceScore(int agreements, int pairs) {
  // For three pairs the count is scaled by 4/3 rounded to single precision, as the tables were built.
  constexpr float kThreePairScale = 4.0f / 3.0f;
  const double scale = pairs == 3 ? static_cast<double>(kThreePairScale) : 4.0 / pairs;
  return static_cast<std::uint8_t>(std::nearbyint(agreements * scale));
}

namespace {

// The pattern of disagreeing pairs of index i, one bit a pair: bit p is bit a_p xor bit b_p of i.
std::uint32_t disagreementPattern(const CoincidenceRule& rule, std::uint32_t index) {
  std::uint32_t pattern = 0;
  for (std::size_t p = 0; p < rule.pairs.size(); ++p) {
    pattern |= (((index >> rule.pairs[p].a) ^ (index >> rule.pairs[p].b)) & 1u) << p;
  }
  return pattern;
}

// Fills the table in two sweeps instead of a bit count per entry. The pattern is linear in the bits of the
// index, so the pattern of i is that of i without its lowest set bit xor that of the lowest bit alone;
// the score then depends on the pattern only.
void fillTable(const CoincidenceRule& rule, std::vector<std::uint8_t>& table) {
  const int n = static_cast<int>(rule.pairs.size());
  std::array<std::uint8_t, 32> bitPattern{};
  for (std::size_t k = 0; k < bitPattern.size(); ++k) {
    bitPattern[k] = static_cast<std::uint8_t>(disagreementPattern(rule, 1u << k));
  }
  std::array<std::uint8_t, 16> scoreOfPattern{};
  for (std::uint32_t pattern = 0; pattern < (1u << n); ++pattern) {
    scoreOfPattern[pattern] = coincidenceScore(n - std::popcount(pattern), n);
  }
  table[0] = 0;
  for (int i = 1; i <= rule.lastFilled; ++i) {
    const auto u = static_cast<std::uint32_t>(i);
    table[i] = table[u & (u - 1)] ^ bitPattern[static_cast<std::size_t>(std::countr_zero(u))];
  }
  for (int i = 0; i <= rule.lastFilled; ++i)
    table[i] = scoreOfPattern[table[i]];
}

}  // namespace

std::uint8_t coincidenceEntry(const CoincidenceRule& rule, std::uint32_t index) {
  // A zero bit of the first group's bits xor the second group's is a pair that agrees in sign.
  const int n = static_cast<int>(rule.pairs.size());
  return coincidenceScore(n - std::popcount(disagreementPattern(rule, index)), n);
}

void buildCoincidenceTables(ConsoleState& state, const ConfigurationProfile& profile) {
  state.coincidenceTable.clear();
  state.coincidenceTable.reserve(profile.coincidenceRules.size());
  for (const CoincidenceRule& rule : profile.coincidenceRules) {
    std::vector<std::uint8_t> table(static_cast<std::size_t>(rule.entries), 0);
    fillTable(rule, table);
    state.coincidenceTable.push_back(std::move(table));
  }
}

}  // namespace vornal
