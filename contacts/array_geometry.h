// Where each bit of the snapshot word listens: a hydrophone on a circle, facing outwards, derived from the
// coincidence tables so that each preformed beam's pairs hear a plane wave from its bearing at one instant.
#pragma once

#include <array>

#include "model/array_configuration.h"

namespace vornal {

inline constexpr int kSnapshotBits = 24;

struct ArrayGeometry {
  double radiusM;
  std::array<double, kSnapshotBits>
      bitAngleDeg;  // bit s of the word (bit 0 of B1 first), the bearing it faces
};

const ArrayGeometry& geometryOf(ArrayConfiguration configuration);

// The amplitude gain of a baffled hydrophone for a wave arriving offAxisDeg from the direction it faces:
// full within kFullGainDeg, a cosine taper to nothing at kDeafDeg.
inline constexpr double kFullGainDeg = 90, kDeafDeg = 110;
double hydrophoneGain(double offAxisDeg);

// The angle between two bearings, 0..180.
double bearingDifference(double a, double b);

// How many samples after the array's nearest point a plane wave from bearingDeg reaches the hydrophone
// facing angleDeg: 0 for the hydrophone that faces it, 2r/c at the sampling rate for the one behind.
double arrivalDelaySamples(const ArrayGeometry& geometry, double angleDeg, double bearingDeg);

}  // namespace vornal
