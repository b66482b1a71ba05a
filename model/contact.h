// A contact in the water, as the console's record holds it: where it is from own ship, how it moves, and the
// last samples of its source signal, which the hydrophones it reaches late still read.
#pragma once

#include <array>
#include <optional>

namespace vornal {

inline constexpr int kMaxContacts = 8;
// The source's band-pass filter's length, and how far back a hydrophone's delayed read may reach.
inline constexpr int kSourceFilterTaps = 63;
inline constexpr int kSignalHistory = 48;

struct Contact {
  double rangeKm;
  double bearingDeg;  // the console's own convention, 0 <= bearing < 360
  double courseDeg;
  double speedKnots;
  std::optional<double> levelDb;  // the ratio per hydrophone, instead of the sonar equation's
  std::array<double, kSourceFilterTaps - 1> pastNoise{};
  std::array<double, kSignalHistory> pastSignal{};
};

// Contact N is entry N - 1; an empty entry is no contact.
using ContactSet = std::array<std::optional<Contact>, kMaxContacts>;

}  // namespace vornal
