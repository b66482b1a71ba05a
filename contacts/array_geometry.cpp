#include "contacts/array_geometry.h"

#include <cmath>
#include <numbers>

#include "model/sampling_rate.h"
#include "model/sonar_equation.h"

namespace vornal {
namespace {

// The hull's arc: bit s at 275 + 10 s degrees; bits 18..23, which no table reads, go on round the circle.
constexpr ArrayGeometry conformalGeometry() {
  ArrayGeometry g{1.46, {}};
  for (int s = 0; s < kSnapshotBits; ++s)
    g.bitAngleDeg[static_cast<std::size_t>(s)] = static_cast<double>((275 + 10 * s) % 360);
  return g;
}

// Eighteen hydrophones 20 degrees apart from 105; bits 18..23 are second sensors at the places of bits 0..5.
constexpr ArrayGeometry circularGeometry() {
  ArrayGeometry g{0.8, {}};
  for (int s = 0; s < kSnapshotBits; ++s)
    g.bitAngleDeg[static_cast<std::size_t>(s)] = static_cast<double>((105 + 20 * (s % 18)) % 360);
  return g;
}

// The least-squares solution of every table's pair sums (each pair's two angles add up to twice its beam's
// bearing, worst 0.0025 degrees off). Bits 0, 1 and 23 are read by no table and listen astern.
constexpr ArrayGeometry kIlluminationGeometry{
    0.8, {180.0,  180.0,  95.62, 118.121, 129.383, 230.619, 241.852, 253.12, 275.62, 298.12, 320.62,  331.89,
          343.12, 354.39, 5.62,  16.892,  28.12,   39.392,  50.62,   73.12,  95.62,  118.12, 129.349, 180.0}};

// One row per configuration, in the order of kConfigurations.
constexpr std::array<ArrayGeometry, kConfigurations.size()> kGeometries = {
    conformalGeometry(), circularGeometry(), kIlluminationGeometry};

double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

const ArrayGeometry& geometryOf(ArrayConfiguration configuration) {
  return kGeometries[static_cast<std::size_t>(configuration)];
}

double hydrophoneGain(double offAxisDeg) {
  const double x = std::fabs(offAxisDeg);
  if (x <= kFullGainDeg) return 1;
  if (x >= kDeafDeg) return 0;
  return 0.5 * (1 + std::cos(std::numbers::pi * (x - kFullGainDeg) / (kDeafDeg - kFullGainDeg)));
}

double bearingDifference(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180 ? 360 - d : d;
}

double arrivalDelaySamples(const ArrayGeometry& geometry, double angleDeg, double bearingDeg) {
  const double ahead = geometry.radiusM * std::cos(radians(angleDeg - bearingDeg));
  return (geometry.radiusM - ahead) / kSoundSpeed * kSamplesPerSecond;
}

}  // namespace vornal
