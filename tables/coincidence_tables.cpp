#include "tables/coincidence_tables.h"

#include <bit>
#include <cmath>

namespace vornal {

std::uint8_t coincidenceScore(int agreements, int pairs) {
  // For three pairs the count is scaled by 4/3 rounded to single precision, as the tables were built.
  constexpr float kThreePairScale = 4.0f / 3.0f;
  const double scale = pairs == 3 ? static_cast<double>(kThreePairScale) : 4.0 / pairs;
  return static_cast<std::uint8_t>(std::nearbyint(agreements * scale));
}

std::uint8_t coincidenceEntry(const CoincidenceRule& rule, std::uint32_t index) {
  // Gather both groups' bits into words F and G; a zero bit of F xor G is a pair that agrees in sign.
  std::uint32_t f = 0, g = 0;
  for (std::size_t p = 0; p < rule.pairs.size(); ++p) {
    f |= ((index >> rule.pairs[p].a) & 1u) << p;
    g |= ((index >> rule.pairs[p].b) & 1u) << p;
  }
  const int n = static_cast<int>(rule.pairs.size());
  const std::uint32_t used = (1u << n) - 1u;
  const int disagreements = std::popcount((f ^ g) & used);
  return coincidenceScore(n - disagreements, n);
}

void buildCoincidenceTables(ConsoleState& state, const ConfigurationProfile& profile) {
  state.coincidenceTable.clear();
  state.coincidenceTable.reserve(profile.coincidenceRules.size());
  for (const CoincidenceRule& rule : profile.coincidenceRules) {
    std::vector<std::uint8_t> table(static_cast<std::size_t>(rule.entries), 0);
    for (int i = 0; i <= rule.lastFilled; ++i)
      table[i] = coincidenceEntry(rule, static_cast<std::uint32_t>(i));
    state.coincidenceTable.push_back(std::move(table));
  }
}

}  // namespace vornal
