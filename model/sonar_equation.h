// The terms of the passive sonar equation at the centre of the processing band, which the range calculator
// solves and a contact in the water follows: one source for both.
#pragma once

namespace vornal {

inline constexpr double kLowBandHz = 1500, kHighBandHz = 3000;
inline constexpr double kSoundSpeed = 1530;  // m/s

struct SonarTerms {
  double sourceLevel;  // SL, the target's level at the band's centre
  double noiseLevel;   // NL, the sea noise there
  double absorption;   // Thorp's, dB per km
  double directivity;  // DI, the array's gain (dip)
  double bandLevel;    // BL, 10 log of the bandwidth
  double loss;         // the processing loss of the clipped correlation
};

// seaState outside 0..5 reads as 0, as the calculator always has.
SonarTerms sonarTerms(double targetLevel, int seaState, double arrayArea);

// The detection threshold for an integration time of rcSeconds.
double detectionThreshold(double rcSeconds);

// TL at rangeKm: spreading dB per decade from 1 m and the absorption, in the calculator's order of
// operations.
double transmissionLoss(double rangeKm, double spreading, double absorption);

// The signal-to-noise ratio that one hydrophone hears in the band, at rangeKm: the calculator's figure at
// the array without its directivity and band terms, which one hydrophone does not have.
double hydrophoneSnrDb(const SonarTerms& terms, double rangeKm, double spreading);

}  // namespace vornal
