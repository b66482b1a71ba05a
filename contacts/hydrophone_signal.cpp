#include "contacts/hydrophone_signal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/sonar_equation.h"

namespace vornal {
namespace {

constexpr int kDelayTaps = 8;
constexpr int kHalfDelayTaps = kDelayTaps / 2;
// Every hydrophone hears a contact at least this many samples late, so that the interpolator's later taps
// read samples already drawn.
constexpr double kLookAheadSamples = kHalfDelayTaps;
constexpr std::size_t kSignalLength = kSignalHistory + kSamplesPerTick;

double sinc(double x) {
  if (x == 0) return 1;
  const double px = std::numbers::pi * x;
  return std::sin(px) / px;
}

// A Hann window over |x| < half.
double hann(double x, double half) {
  if (std::fabs(x) >= half) return 0;
  return 0.5 * (1 + std::cos(std::numbers::pi * x / half));
}

// Two independent unit normal values from two draws (Box-Muller); 1 - u keeps the logarithm's argument > 0.
std::array<double, 2> normalPair(RandomSource& random) {
  const double u1 = 1 - random.next();
  const double u2 = random.next();
  const double r = std::sqrt(-2 * std::log(u1));
  const double a = 2 * std::numbers::pi * u2;
  return {r * std::cos(a), r * std::sin(a)};
}

// One contact's path to one hydrophone for the tick: its weight, its whole delay and the taps of the rest.
struct Path {
  double amplitude = 0;
  int wholeDelay = 0;
  std::array<double, kDelayTaps> taps{};
};

Path pathOf(const ArrayGeometry& geometry, double angleDeg, double bearingDeg, double amplitude) {
  Path p;
  p.amplitude = amplitude * hydrophoneGain(bearingDifference(angleDeg, bearingDeg));
  const double delay = arrivalDelaySamples(geometry, angleDeg, bearingDeg) + kLookAheadSamples;
  p.wholeDelay = static_cast<int>(std::floor(delay));
  const double fraction = delay - p.wholeDelay;
  for (int j = -kHalfDelayTaps; j < kHalfDelayTaps; ++j) {
    const double x = j + fraction;
    p.taps[static_cast<std::size_t>(j + kHalfDelayTaps)] = sinc(x) * hann(x, kHalfDelayTaps + 1);
  }
  return p;
}

// The contact's signal of this tick after its kept past, and its past moved on.
void drawSource(Contact& contact, const std::array<double, kSourceFilterTaps>& filter, RandomSource& random,
                std::array<double, kSignalLength>& signal) {
  constexpr std::size_t kPast = kSourceFilterTaps - 1;
  std::array<double, kPast + kSamplesPerTick> noise{};
  std::copy(contact.pastNoise.begin(), contact.pastNoise.end(), noise.begin());
  for (std::size_t n = 0; n < kSamplesPerTick; n += 2) {
    const std::array<double, 2> v = normalPair(random);
    noise[kPast + n] = v[0];
    noise[kPast + n + 1] = v[1];
  }
  std::copy(contact.pastSignal.begin(), contact.pastSignal.end(), signal.begin());
  // Tap after tap over the whole tick, so that the samples' sums go side by side in vector registers; each
  // sample still adds its taps in the same order, and so comes out the same to the last bit.
  double* out = signal.data() + kSignalHistory;
  std::fill(out, out + kSamplesPerTick, 0.0);
  for (std::size_t k = 0; k < filter.size(); ++k) {
    const double f = filter[k];
    const double* in = noise.data() + kPast - k;
    for (std::size_t n = 0; n < kSamplesPerTick; ++n)
      out[n] += f * in[n];
  }
  std::copy(noise.end() - kPast, noise.end(), contact.pastNoise.begin());
  std::copy(signal.end() - kSignalHistory, signal.end(), contact.pastSignal.begin());
}

}  // namespace

std::array<double, kSourceFilterTaps> sourceFilter() {
  constexpr int kMiddle = kSourceFilterTaps / 2;
  const double low = kLowBandHz / kSamplesPerSecond, high = kHighBandHz / kSamplesPerSecond;
  std::array<double, kSourceFilterTaps> h{};
  double power = 0;
  for (int k = 0; k < kSourceFilterTaps; ++k) {
    const double x = k - kMiddle;
    const double v = (2 * high * sinc(2 * high * x) - 2 * low * sinc(2 * low * x)) * hann(x, kMiddle + 1);
    h[static_cast<std::size_t>(k)] = v;
    power += v * v;
  }
  for (double& v : h)
    v /= std::sqrt(power);
  return h;
}

void drawContactSnapshots(ContactSet& contacts, std::span<const double, kMaxContacts> snrDb,
                          const ArrayGeometry& geometry, RandomSource& random, TickWords& words) {
  static_assert(kSnapshotBits % 2 == 0, "the noise is drawn in pairs");
  const std::array<double, kSourceFilterTaps> filter = sourceFilter();
  std::array<std::array<double, kSignalLength>, kMaxContacts> signals;
  std::array<std::array<Path, kSnapshotBits>, kMaxContacts> paths;
  std::size_t count = 0;
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    if (!contacts[i]) continue;
    drawSource(*contacts[i], filter, random, signals[count]);
    const double amplitude = std::pow(10.0, snrDb[i] / 20);
    for (std::size_t h = 0; h < kSnapshotBits; ++h)
      paths[count][h] = pathOf(geometry, geometry.bitAngleDeg[h], contacts[i]->bearingDeg, amplitude);
    ++count;
  }
  // The hydrophones' noise first, in the order it was always drawn, each hydrophone's tick in a row of its
  // own.
  std::array<std::array<double, kSamplesPerTick>, kSnapshotBits> heard;
  for (std::size_t n = 0; n < kSamplesPerTick; ++n) {
    for (std::size_t h = 0; h < kSnapshotBits; h += 2) {
      const std::array<double, 2> noise = normalPair(random);
      heard[h][n] = noise[0];
      heard[h + 1][n] = noise[1];
    }
  }
  // Then each contact's delayed signal onto each row, tap after tap over the tick: every sample adds the same
  // products in the same order as one sample at a time would, but the compiler can do them side by side.
  std::array<double, kSamplesPerTick> delayed;
  for (std::size_t h = 0; h < kSnapshotBits; ++h) {
    double* x = heard[h].data();
    for (std::size_t c = 0; c < count; ++c) {
      const Path& p = paths[c][h];
      if (p.amplitude == 0) continue;
      const double* at = signals[c].data() + kSignalHistory - p.wholeDelay - kHalfDelayTaps;
      delayed.fill(0.0);
      for (std::size_t j = 0; j < kDelayTaps; ++j) {
        const double t = p.taps[j];
        const double* in = at + j;
        for (std::size_t n = 0; n < kSamplesPerTick; ++n)
          delayed[n] += in[n] * t;
      }
      const double a = p.amplitude;
      for (std::size_t n = 0; n < kSamplesPerTick; ++n)
        x[n] += a * delayed[n];
    }
  }
  for (std::size_t n = 0; n < kSamplesPerTick; ++n) {
    std::uint32_t word = 0;
    for (std::size_t h = 0; h < kSnapshotBits; ++h) {
      if (heard[h][n] > 0) word |= 1u << h;
    }
    words[n] = word;
  }
}

}  // namespace vornal
