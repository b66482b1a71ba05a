/*
 * Fills a console's bearing table in one of two forms: circular texts when the profile asks for
 * them, otherwise degrees computed rule by rule.
 */
#include "tables/bearing_table.h"

#include <cmath>

#include "model/number_text.h"

namespace vornal {

std::string circularBearingText(int i) {
  double b = 0;
  if (i < kCentreBeam) b = 1.25 * i + 180;
  if (i > kCentreBeam) b = 1.25 * i - 180;
  const std::string digits = doubleText(b);
  // Multiples of 1.25 are exact in binary, so the equality tests below hold: 182.5 gains one 0,
  // while 181.25 already has two decimals.
  const double fraction = b - std::floor(b);
  if (fraction == 0) return "  " + digits + ",00";
  if (fraction == 0.5) return "  " + digits + "0";
  return "  " + digits;
}

void buildBearingTable(ConsoleState& state, const ConfigurationProfile& profile) {
  if (profile.bearingAsText) {
    for (int i = 0; i <= kLastDisplayBeam; ++i)
      state.bearingTable.text[i] = circularBearingText(i);
    return;
  }
  for (const BearingRule& rule : profile.bearingRules) {
    for (int i = rule.beams.first; i <= rule.beams.last; ++i) {
      // Cut to two decimals downwards, then stored as the nearest single.
      state.bearingTable.degrees[i] =
          static_cast<float>(std::floor((rule.degreesPerBeam * i + rule.offset) * 100) / 100);
    }
  }
}

}  // namespace vornal
