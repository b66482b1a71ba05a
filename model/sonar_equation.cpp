/*
 * Turns a target level, a sea state and an array area into decibel terms for one fixed band, then
 * combines them with range. sonarTerms works out what does not change with range, and its
 * absorption goes on into transmissionLoss, which hydrophoneSnrDb subtracts from the rest.
 * detectionThreshold stands apart and depends only on the integration time.
 */
#include "model/sonar_equation.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace vornal {
namespace {

constexpr std::array<double, 6> kSeaNoiseLevel = {-56, -45, -38, -35, -33, -31};  // N1 by sea state 0..5
constexpr double kDetectionIndex = 9;
constexpr double kFourPi = 12.56;

double log10Of(double x) {
  return std::log(x) / std::log(10.0);
}

}  // namespace

SonarTerms sonarTerms(double targetLevel, int seaState, double arrayArea) {
  const double n1 = seaState >= 0 && seaState < static_cast<int>(kSeaNoiseLevel.size())
                        ? kSeaNoiseLevel[static_cast<std::size_t>(seaState)]
                        : kSeaNoiseLevel[0];
  const double centre = std::sqrt(kLowBandHz * kHighBandHz);
  const double f = centre / 1000;
  const double bandwidth = kHighBandHz - kLowBandHz;
  const double wavelength = kSoundSpeed / centre;
  const double f2 = f * f;
  SonarTerms t{};
  // Negative, about -4.2 dB, so it is added to a level and not subtracted.
  t.loss = 20 * log10Of(std::sqrt(65.0 / 170.0));
  t.sourceLevel = targetLevel - 20 * log10Of(f);
  t.noiseLevel = n1 - 16.6 * log10Of(f);
  t.absorption = 0.1 * f2 / (1 + f2) + 40 * f2 / (4100 + f2) + 2.75 * f2 / 10000;
  // Floored before the 3 comes off, so the result is a whole number of dB.
  t.directivity = std::floor(10 * log10Of(arrayArea * kFourPi / (wavelength * wavelength))) - 3;
  t.bandLevel = 10 * log10Of(bandwidth);
  return t;
}

double detectionThreshold(double rcSeconds) {
  return 5 * log10Of(kDetectionIndex * (kHighBandHz - kLowBandHz) / (2 * rcSeconds));
}

double transmissionLoss(double rangeKm, double spreading, double absorption) {
  // The 60 dB for the first kilometre stays whatever the spreading: at 10 km, 20 gives 80 dB and
  // 10 gives 70, before absorption. rangeKm must be above zero for the logarithm.
  const double tl = std::log(rangeKm) * spreading / std::log(10.0) + 60;
  return rangeKm * absorption + tl;
}

double hydrophoneSnrDb(const SonarTerms& terms, double rangeKm, double spreading) {
  return terms.sourceLevel - terms.noiseLevel + terms.loss -
         transmissionLoss(rangeKm, spreading, terms.absorption);
}

}  // namespace vornal
