/*
 * Checks interpolazione, which weights beam outputs sampled at every eighth display beam by a sin
 * x / x curve, sums them and turns the sums into display levels held between 0.97 and 3.1. The
 * tests load a console, call clocks(1), write controls and state, run interpolazione and read the
 * sums or levels back. The last test recomputes both from the formula and compares bit patterns.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <random>

#include "bearing/interpolation.h"
#include "case_names.h"
#include "console_fixture.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// Whether sampled beam i (display beam 8 i) takes part in the sums at that scroll value.
bool summed(ArrayConfiguration configuration, int scroll, int i) {
  LoadedConsole c(configuration);
  c.clocks(1);
  forms::setValue(c.control("Check2"), 1);
  forms::setValue(c.control("HScroll1"), scroll);
  // Cleared only after the controls are set, so the single 750 is the one nonzero input of the
  // call below and a nonzero sum can come only from sample i.
  c.state().beamOutput.fill(0);
  c.state().beamOutput[8 * i] = 750;
  interpolazione(*c);
  bool any = false;
  for (float v : c.state().interpolatedOutput)
    any = any || v != 0;
  return any;
}

struct Window {
  ArrayConfiguration configuration;
  int scroll;
  int lo, hi;
};

void PrintTo(const Window& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " scroll " << c.scroll;
}

class SampledWindow : public testing::TestWithParam<Window> {};

TEST_P(SampledWindow, BoundsOfTheSums) {
  const Window& e = GetParam();
  EXPECT_TRUE(summed(e.configuration, e.scroll, e.lo));
  EXPECT_TRUE(summed(e.configuration, e.scroll, e.hi));
  if (e.lo > 0) {
    EXPECT_FALSE(summed(e.configuration, e.scroll, e.lo - 1));
  }
  if (e.hi < 36) {
    EXPECT_FALSE(summed(e.configuration, e.scroll, e.hi + 1));
  }
}

// Conformal takes up to seven samples starting at max(0, scroll / 8 - 3): scroll 31 gives 3 - 3 =
// 0, so 0 to 6; 144 gives 15 to 21; 288 gives 33 to 39, cut off at 36.
INSTANTIATE_TEST_SUITE_P(Windows, SampledWindow,
                         testing::Values(Window{conformal, 0, 0, 6}, Window{conformal, 31, 0, 6},
                                         Window{conformal, 144, 15, 21}, Window{conformal, 288, 33, 36},
                                         Window{circular, 144, 1, 36}, Window{illumination, 0, 1, 36}),
                         testing_support::PrintedName());

TEST(Interpolation, ReplacesTheLevelsWithTheCurve) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(5);
  forms::setValue(c.control("Check2"), 1);  // runs interpolazione at once
  EXPECT_EQ(c.control("Check2").backColor, forms::kCyan);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
  const ConsoleState& s = c.state();
  for (int i = 96; i <= 192; ++i) {
    // A larger sum lowers the level: 0 gives 2.8, 1 gives 1.8, and 2 gives 0.8, which is raised to
    // 0.97.
    const float curve = static_cast<float>(2.8 - s.interpolatedOutput[i]);
    const float expected = curve < 0.97f ? 0.97f : (curve > 3.1 ? 3.1f : curve);
    EXPECT_EQ(s.displayLevel[i], expected) << i;
  }
  // The sampled beam's own weight: sin x / (x + 0.00001) at c = 8 i with the 8.001 divisor.
  const double x = (144 / 8.001 - 18) * 3.14;
  // Here x is about -0.00706 and the quotient about 1.0014. With a divisor of exactly 8, x would
  // be 0 and the quotient 0 / 0.00001 = 0, so the beam's own sample would drop out of its sum.
  EXPECT_GT(std::sin(x) / (x + 0.00001), 1.0);
  EXPECT_LT(std::sin(x) / (x + 0.00001), 1.03);
}

struct Limit {
  ArrayConfiguration configuration;
  int beam;
  bool limited;
};

void PrintTo(const Limit& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " beam " << c.beam;
}

class LimitsWhileOff : public testing::TestWithParam<Limit> {};

TEST_P(LimitsWhileOff, OnlyInsideTheReplacedRange) {
  const Limit& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  // 3.14 lies just above the upper limit, so a limited beam reads 3.1 and an untouched one keeps
  // 3.14.
  c.state().displayLevel[e.beam] = 3.14f;
  interpolazione(*c);
  EXPECT_EQ(c.state().displayLevel[e.beam], e.limited ? 3.1f : 3.14f) << e.beam;
}

INSTANTIATE_TEST_SUITE_P(Ranges, LimitsWhileOff,
                         testing::Values(Limit{conformal, 96, true}, Limit{conformal, 192, true},
                                         Limit{conformal, 95, false}, Limit{conformal, 193, false},
                                         Limit{circular, 0, false}, Limit{circular, 1, true},
                                         Limit{circular, 288, true}, Limit{illumination, 83, false},
                                         Limit{illumination, 84, true}, Limit{illumination, 204, true},
                                         Limit{illumination, 205, false}),
                         testing_support::PrintedName());

TEST(Interpolation, SimulatedLevelsAreOnlyLimited) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check4");
  c.ticks(3);
  c.click("Check2");
  // Beam 150 is inside the replaced range 96 to 192 and 2.5 is inside the limits, so a change here
  // would mean the curve had overwritten the simulated level.
  c.state().displayLevel[150] = 2.5f;
  interpolazione(*c);
  EXPECT_EQ(c.state().displayLevel[150], 2.5f);
  EXPECT_EQ(c.control("Label1").caption, " *** ");
}

// The sums as the formula writes them, term by term with its own sine, against interpolazione over seeded
// random outputs, gains and scroll values: every sum and every level the same to the last bit.
TEST(Interpolation, SameBitsAsTheFormula) {
  std::mt19937 random(2026);
  std::uniform_real_distribution<float> output(-2500, 2500);
  std::uniform_real_distribution<float> gain(50, 3000);
  std::uniform_int_distribution<int> scroll(0, 288);
  for (ArrayConfiguration configuration : kConfigurations) {
    LoadedConsole c(configuration);
    c.clocks(1);
    c.control("Check2").value = 1;
    ConsoleState& s = c.state();
    const InterpolationProfile& ip = c->profile.interpolation;
    for (int trial = 0; trial < 40; ++trial) {
      for (float& o : s.beamOutput)
        o = output(random);
      s.videoGain = gain(random);
      c.control("HScroll1").value = scroll(random);
      int lo = 1, hi = 36;
      if (ip.windowFollowsScroll) {
        lo = std::max(0, c.control("HScroll1").value / 8 - 3);
        hi = std::min(36, lo + 6);
      }
      // Beams outside ip.computed stay 0 here, so the comparison from 1 to 288 also requires
      // interpolazione to leave 0 there.
      std::array<float, 301> sums{};
      for (int beam = ip.computed.first; beam <= ip.computed.last; ++beam) {
        for (int i = lo; i <= hi; ++i) {
          const double x = (beam / 8.001 - i) * 3.14;
          // Each term is computed in double and the running sum narrowed to float after every
          // addition. Narrowing once at the end, or adding in another order, could change the last
          // bits.
          sums[beam] = static_cast<float>(
              sums[beam] +
              (s.beamOutput[8 * i] / static_cast<double>(s.videoGain) * std::sin(x)) / (x + 0.00001));
        }
      }
      interpolazione(*c);
      for (int beam = 1; beam <= 288; ++beam) {
        // Comparing bit patterns tells 0 from -0 and lets identical NaNs match, which == on floats
        // would not.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(s.interpolatedOutput[beam]),
                  std::bit_cast<std::uint32_t>(sums[beam]))
            << nameOf(configuration) << " trial " << trial << " beam " << beam;
      }
      for (int beam = ip.replaced.first; beam <= ip.replaced.last; ++beam) {
        const float curve = static_cast<float>(2.8 - sums[beam]);
        // Both comparisons are false for NaN, so it needs its own test to end at 3.1.
        const float level = curve < 0.97f ? 0.97f : (curve > 3.1f || std::isnan(curve) ? 3.1f : curve);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(s.displayLevel[beam]), std::bit_cast<std::uint32_t>(level))
            << nameOf(configuration) << " trial " << trial << " beam " << beam;
      }
    }
  }
}

}  // namespace
}  // namespace vornal
