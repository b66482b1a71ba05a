// The array's geometry against the coincidence tables: a contact on a preformed beam's bearing is heard
// best by that beam, and no beam hears a contact behind it as it hears one in front.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "case_names.h"
#include "console_fixture.h"
#include "contacts/array_geometry.h"
#include "contacts/hydrophone_signal.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;

constexpr double kStrongDb = 10;
constexpr int kTicksPerBearing = 3;

double bearingOfDisplayBeam(const Console& console, int beam) {
  if (!console.profile.bearingAsText) return console.state.bearingTable.degrees[beam];
  std::string text = console.state.bearingTable.text[beam];
  std::replace(text.begin(), text.end(), ',', '.');
  return std::stod(text);
}

// Every preformed beam's mean coincidence score over a few ticks of one contact at bearingDeg.
std::vector<double> meanScores(Console& console, double bearingDeg) {
  const BeamPatterns& patterns = console.beamPatterns;
  ContactSet contacts{};
  contacts[0] = Contact{5, bearingDeg, 0, 0, kStrongDb};
  std::array<double, kMaxContacts> snr{};
  snr[0] = kStrongDb;
  const ArrayGeometry& geometry = geometryOf(console.profile.configuration);
  TickWords words;
  // A first tick fills the source's past, which a new contact starts without.
  drawContactSnapshots(contacts, snr, geometry, console.random, words);
  std::vector<double> sums(patterns.beams, 0);
  for (int t = 0; t < kTicksPerBearing; ++t) {
    drawContactSnapshots(contacts, snr, geometry, console.random, words);
    for (const std::uint32_t w : words) {
      const std::uint8_t* r1 = patterns.row(0, w & 255);
      const std::uint8_t* r2 = patterns.row(1, (w >> 8) & 255);
      const std::uint8_t* r3 = patterns.row(2, (w >> 16) & 255);
      for (std::size_t k = 0; k < patterns.beams; ++k)
        sums[k] += patterns.scores[k * CoincidenceTableForm::kPatterns + (r1[k] ^ r2[k] ^ r3[k])];
    }
  }
  for (double& s : sums)
    s /= kTicksPerBearing * kSamplesPerTick;
  return sums;
}

class ContactBeams : public ::testing::TestWithParam<ArrayConfiguration> {};

// Among the bearings of all the preformed beams, each beam scores highest at its own.
TEST_P(ContactBeams, EachBeamHearsItsOwnBearingBest) {
  LoadedConsole console(GetParam());
  const auto& beams = console->profile.preformedBeams;
  std::vector<std::vector<double>> scoreAt;
  for (const PreformedBeam& beam : beams)
    scoreAt.push_back(meanScores(*console, bearingOfDisplayBeam(*console, beam.displayBeam)));
  for (std::size_t k = 0; k < beams.size(); ++k) {
    for (std::size_t j = 0; j < beams.size(); ++j) {
      if (j == k) continue;
      EXPECT_GT(scoreAt[k][k], scoreAt[j][k])
          << "preformed beam " << k << " (display beam " << beams[k].displayBeam << ") hears display beam "
          << beams[j].displayBeam << "'s bearing as well as its own";
    }
  }
}

// A contact straight behind a beam raises its score far less than one in front: the hydrophones are baffled.
TEST_P(ContactBeams, NoBeamHearsFromBehind) {
  LoadedConsole console(GetParam());
  const auto& beams = console->profile.preformedBeams;
  constexpr double kNoiseScore = 2;  // four pairs' worth of agreement by chance, half of them
  for (std::size_t k = 0; k < beams.size(); ++k) {
    const double b = bearingOfDisplayBeam(*console, beams[k].displayBeam);
    const double front = meanScores(*console, b)[k] - kNoiseScore;
    const double behind = meanScores(*console, b < 180 ? b + 180 : b - 180)[k] - kNoiseScore;
    EXPECT_LT(behind, front / 2) << "preformed beam " << k << " (display beam " << beams[k].displayBeam
                                 << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Configurations, ContactBeams, ::testing::ValuesIn(kConfigurations),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

}  // namespace
}  // namespace vornal
