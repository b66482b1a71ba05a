/*
 * Steps contacts across the sea in plane coordinates centred on own ship, and turns a contact's
 * speed and range into the signal-to-noise ratio at one hydrophone. Moving rewrites range and
 * bearing in place, so a ratio taken afterwards reflects the new range. Nothing else is kept
 * between calls.
 */
#include "contacts/motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "model/range_lists.h"
#include "model/sampling_rate.h"
#include "model/sonar_equation.h"

namespace vornal {
namespace {

constexpr double kKmPerNauticalMile = 1.852;
constexpr double kSecondsPerHour = 3600;
constexpr double kDefaultSpreading = 20;  // the calculator's law before a choice: spherical
// Nearer than this the equation's loss (from 1 m at 60 dB per km's decade) stops meaning anything.
constexpr double kNearestRangeKm = 0.001;

double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// Taking x before y measures the angle clockwise from the y axis, as bearings run: (1, 0) gives
// 90. A tiny negative angle can round to exactly 360 when 360 is added, so the second test keeps
// the result below 360.
double degreesFrom(double x, double y) {
  double d = std::atan2(x, y) * 180 / std::numbers::pi;
  if (d < 0) d += 360;
  if (d >= 360) d -= 360;
  return d;
}

}  // namespace

double tickSeconds() {
  return kSamplesPerTick / kSamplesPerSecond;
}

void moveContact(Contact& contact, double seconds) {
  const double b = radians(contact.bearingDeg), c = radians(contact.courseDeg);
  const double step = contact.speedKnots * kKmPerNauticalMile / kSecondsPerHour * seconds;
  const double x = contact.rangeKm * std::sin(b) + step * std::sin(c);
  const double y = contact.rangeKm * std::cos(b) + step * std::cos(c);
  contact.rangeKm = std::hypot(x, y);
  // A contact that passes through own ship keeps the bearing it had.
  if (contact.rangeKm > 0) contact.bearingDeg = degreesFrom(x, y);
}

double targetLevelAtSpeed(double knots) {
  const auto speedOf = [](const ListValue& v) { return std::stod(std::string(v.entry)); };
  const ListValue& first = kTargetSpeeds.front();
  const ListValue& last = kTargetSpeeds.back();
  if (knots <= speedOf(first)) return first.value;
  if (knots >= speedOf(last)) return last.value;
  // Needs the speeds in ascending order: the first entry not below knots closes the interval to
  // interpolate in.
  for (std::size_t i = 1; i < kTargetSpeeds.size(); ++i) {
    const double s0 = speedOf(kTargetSpeeds[i - 1]), s1 = speedOf(kTargetSpeeds[i]);
    if (knots <= s1) {
      const double l0 = kTargetSpeeds[i - 1].value, l1 = kTargetSpeeds[i].value;
      return l0 + (l1 - l0) * (knots - s0) / (s1 - s0);
    }
  }
  return last.value;
}

double contactSnrDb(const Contact& contact, int seaState, double spreading, double arrayArea) {
  // A level set on the contact overrides the equation, so range, speed and sea state then have no
  // effect.
  if (contact.levelDb) return *contact.levelDb;
  const SonarTerms terms = sonarTerms(targetLevelAtSpeed(contact.speedKnots), seaState, arrayArea);
  const double law = spreading == 0 ? kDefaultSpreading : spreading;
  return hydrophoneSnrDb(terms, std::max(contact.rangeKm, kNearestRangeKm), law);
}

}  // namespace vornal
