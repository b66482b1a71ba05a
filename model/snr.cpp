#include "model/snr.h"

#include <cmath>

#include "model/number_text.h"

namespace vornal {

float snrDbFromNormalisedOutput(double u) {
  if (u < 0) u = 0;
  if (u > 1.34) u = 1.34;
  const double theta = 3.14 * (u - 0.000000001) / 2.67;
  // -10 log10 |1/sin(theta) - 1|: sin(theta) is the signal fraction S/(S+N) of the arcsine law. At
  // sin(theta) = 0 the value is -inf and falls to the floor below; at exactly 1 it is +inf.
  double db = 20 * std::log(1 / std::sqrt(std::fabs(1 / std::sin(theta) - 1))) / std::log(10.0);
  if (std::isinf(db) && db > 0) db = kSnrAtPoleDb;
  float snr = static_cast<float>(db);
  if (snr < kSnrFloorDb || std::isnan(snr)) snr = kSnrFloorDb;
  return snr;
}

std::string snrReadout(float snrDb, std::string_view blanks) {
  const std::string text = generalText(std::floor(snrDb), kSingleDigits).substr(0, 3);
  const double shown = std::floor(snrDb);
  // The sign test reads the three characters kept, which for every reachable value is the whole integer.
  if (shown > 0) return "  +" + text;
  return std::string(blanks) + text;
}

}  // namespace vornal
