#include <gtest/gtest.h>

#include <cmath>

#include "bearing/interpolation.h"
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

INSTANTIATE_TEST_SUITE_P(Windows, SampledWindow,
                         testing::Values(Window{conformal, 0, 0, 6}, Window{conformal, 31, 0, 6},
                                         Window{conformal, 144, 15, 21}, Window{conformal, 288, 33, 36},
                                         Window{circular, 144, 1, 36}, Window{illumination, 0, 1, 36}));

TEST(Interpolation, ReplacesTheLevelsWithTheCurve) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(5);
  forms::setValue(c.control("Check2"), 1);  // runs interpolazione at once
  EXPECT_EQ(c.control("Check2").backColor, forms::kCyan);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
  const ConsoleState& s = c.state();
  for (int i = 96; i <= 192; ++i) {
    const float curve = static_cast<float>(2.8 - s.interpolatedOutput[i]);
    const float expected = curve < 0.97f ? 0.97f : (curve > 3.1 ? 3.1f : curve);
    EXPECT_EQ(s.displayLevel[i], expected) << i;
  }
  // The sampled beam's own weight: sin x / (x + 0.00001) at c = 8 i with the 8.001 divisor.
  const double x = (144 / 8.001 - 18) * 3.14;
  EXPECT_GT(std::sin(x) / (x + 0.00001), 1.0);
  EXPECT_LT(std::sin(x) / (x + 0.00001), 1.03);
}

struct Limit {
  ArrayConfiguration configuration;
  int beam;
  bool limited;
};

class LimitsWhileOff : public testing::TestWithParam<Limit> {};

TEST_P(LimitsWhileOff, OnlyInsideTheReplacedRange) {
  const Limit& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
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
                                         Limit{illumination, 205, false}));

TEST(Interpolation, SimulatedLevelsAreOnlyLimited) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check4");
  c.ticks(3);
  c.click("Check2");
  c.state().displayLevel[150] = 2.5f;
  interpolazione(*c);
  EXPECT_EQ(c.state().displayLevel[150], 2.5f);
  EXPECT_EQ(c.control("Label1").caption, " *** ");
}

}  // namespace
}  // namespace vornal
