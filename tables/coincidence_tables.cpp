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

namespace {

// The pattern of disagreeing pairs of index i, one bit a pair: bit p is bit a_p xor bit b_p of i.
std::uint32_t disagreementPattern(const CoincidenceRule& rule, std::uint32_t index) {
  std::uint32_t pattern = 0;
  for (std::size_t p = 0; p < rule.pairs.size(); ++p) {
    pattern |= (((index >> rule.pairs[p].a) ^ (index >> rule.pairs[p].b)) & 1u) << p;
  }
  return pattern;
}

// The table's compact form: the pattern of each index bit alone, and the score of each pattern.
CoincidenceTableForm formOf(const CoincidenceRule& rule) {
  const int n = static_cast<int>(rule.pairs.size());
  CoincidenceTableForm form;
  form.entries = rule.entries;
  form.lastFilled = rule.lastFilled;
  for (std::size_t k = 0; k < form.bitPattern.size(); ++k)
    form.bitPattern[k] = static_cast<std::uint8_t>(disagreementPattern(rule, 1u << k));
  for (std::uint32_t pattern = 0; pattern < (1u << n); ++pattern)
    form.scoreOfPattern[pattern] = coincidenceScore(n - std::popcount(pattern), n);
  return form;
}

}  // namespace

std::uint8_t coincidenceEntry(const CoincidenceRule& rule, std::uint32_t index) {
  // A zero bit of the first group's bits xor the second group's is a pair that agrees in sign.
  const int n = static_cast<int>(rule.pairs.size());
  return coincidenceScore(n - std::popcount(disagreementPattern(rule, index)), n);
}

void buildCoincidenceTables(ConsoleState& state, const ConfigurationProfile& profile) {
  std::vector<CoincidenceTableForm> forms;
  forms.reserve(profile.coincidenceRules.size());
  for (const CoincidenceRule& rule : profile.coincidenceRules)
    forms.push_back(formOf(rule));
  state.coincidenceTable = CoincidenceTableSet(std::move(forms));
}

}  // namespace vornal
