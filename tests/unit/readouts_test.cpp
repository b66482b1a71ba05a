/*
 * Checks the signal-to-noise and bearing readouts, from the bare formula up to the labels on a
 * running console. The formula and text functions are tested alone first, then bearingCaption for
 * chosen beams, then the tick that clamps the scroll position to the sector, stores the pointed
 * beam and writes the labels. Several expectations depend on order: the bearing label lags the
 * pointed beam by one tick, and a console ticked before any clock still points at beam 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bearing/readouts.h"
#include "case_names.h"
#include "console_fixture.h"
#include "model/snr.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// Inputs of zero or less give the floor of -25, and 1.34 and 2.0 share 48.9, so the value stops
// rising at the top.
TEST(SnrFormula, OrientationValuesAndClamps) {
  const std::pair<double, double> cases[] = {{0.1, -8.8},  {0.5, 0.95}, {1.0, 10.8}, {1.3, 30.6},
                                             {1.34, 48.9}, {2.0, 48.9}, {-1.0, -25}, {0.0, -25}};
  for (const auto& [u, db] : cases)
    EXPECT_NEAR(snrDbFromNormalisedOutput(u), db, 0.05) << u;
}

TEST(SnrFormula, BothPolesAreFinite) {
  // sin(theta) is exactly 0 at u = 1e-9 and exactly 1 where theta rounds onto pi / 2.
  EXPECT_EQ(snrDbFromNormalisedOutput(0.000000001), kSnrFloorDb);
  // This solves 3.14 * (u - 1e-9) / 2.67 = pi / 2 for u, about 1.3357.
  const double uAtPole = (std::acos(-1.0) / 2) * 2.67 / 3.14 + 0.000000001;
  // Makes sure that rounding really puts the sine on 1; otherwise the next check would not reach
  // the pole.
  ASSERT_EQ(std::sin(3.14 * (uAtPole - 0.000000001) / 2.67), 1.0);
  EXPECT_EQ(snrDbFromNormalisedOutput(uAtPole), kSnrAtPoleDb);
  // Just off the pole the formula stays below the value shown at it.
  for (double d : {1e-7, 1e-6, 1e-4}) {
    EXPECT_LT(snrDbFromNormalisedOutput(uAtPole - d), kSnrAtPoleDb);
    EXPECT_TRUE(std::isfinite(snrDbFromNormalisedOutput(uAtPole + d)));
  }
}

// Decibels are rounded down, not towards zero: -0.4 shows -1, -4.3 shows -5 and 12.7 shows +12. A
// result of 0 has no sign. The blanks argument sets the indent of negative values, while 12.7 gets
// two blanks even when given three.
TEST(SnrReadout, Texts) {
  const std::tuple<float, const char*, const char*> cases[] = {
      {-25, "  ", "  -25"},  {48.9f, "  ", "  +48"},  {0.95f, "  ", "  0"},    {0.0f, "  ", "  0"},
      {-0.4f, "  ", "  -1"}, {-4.3f, "   ", "   -5"}, {12.7f, "   ", "  +12"}, {160, "  ", "  +160"}};
  for (const auto& [db, blanks, text] : cases)
    EXPECT_EQ(snrReadout(db, blanks), text) << db;
}

struct Caption {
  ArrayConfiguration configuration;
  int beam;
  const char* caption;
};

void PrintTo(const Caption& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " beam " << c.beam;
}

class BrqCaption : public testing::TestWithParam<Caption> {};

TEST_P(BrqCaption, ForThePointedBeam) {
  const Caption& e = GetParam();
  LoadedConsole c(e.configuration);
  EXPECT_EQ(bearingCaption(*c, e.beam), e.caption);
}

// Conformal beams 96 to 192 have a bearing of 1.25 degrees a beam from 144: 96 gives -60, shown as
// 300. Circular starts at 180, so beam 288 comes round to it again. The illumination values from
// beam 17 up fit 180 + (beam - 16) * 1.40625, cut and not rounded: beam 30 gives 199.6875, shown
// as 199,68.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrqCaption,
    testing::Values(Caption{conformal, 95, " <<<>>>"}, Caption{conformal, 96, "   300"},
                    Caption{conformal, 145, "   1,25"}, Caption{conformal, 192, "   60"},
                    Caption{conformal, 193, " <<<>>>"}, Caption{illumination, 30, "   199,68"},
                    Caption{illumination, 31, " <<<>>>"}, Caption{illumination, 257, " <<<>>>"},
                    Caption{illumination, 258, "   160,31"}, Caption{illumination, 5, "   0"},
                    Caption{illumination, 17, "   181,4"}, Caption{circular, 0, "  180,00"},
                    Caption{circular, 288, "  180,00"}, Caption{circular, 2, "  182,50"}),
    testing_support::PrintedName());

// Scroll position 40 lies below the conformal sector, so the pointed beam becomes 96. The first
// tick after the move still shows the old bearing, and the second shows 300.
TEST(Indice, BearingFollowsTheScrollBarOneTickLate) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(1);
  EXPECT_EQ(c.control("Label5").caption, "   0");
  forms::operatorScroll(c->form, c.control("HScroll1"), 40);
  c.ticks(1);
  EXPECT_EQ(c.state().pointedBeam, 96);
  EXPECT_EQ(c.control("Label5").caption, "   0");
  c.ticks(1);
  EXPECT_EQ(c.control("Label5").caption, "   300");
}

struct Limit {
  ArrayConfiguration configuration;
  int scroll;
  int pointed;
};

void PrintTo(const Limit& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " scroll " << c.scroll;
}

class PointingLimits : public testing::TestWithParam<Limit> {};

TEST_P(PointingLimits, KeepThePointedBeamInTheSector) {
  const Limit& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  forms::operatorScroll(c->form, c.control("HScroll1"), e.scroll);
  c.ticks(1);
  EXPECT_EQ(c.state().pointedBeam, e.pointed);
  EXPECT_EQ(c.control("HScroll1").value, e.scroll);  // the scroll bar itself is not moved
}

// Positions outside 96 to 192 (conformal) or 16 to 272 (illumination) are pulled to the nearer
// limit; circular keeps both ends, 0 and 288.
INSTANTIATE_TEST_SUITE_P(Configurations, PointingLimits,
                         testing::Values(Limit{conformal, 40, 96}, Limit{conformal, 250, 192},
                                         Limit{illumination, 3, 16}, Limit{illumination, 280, 272},
                                         Limit{circular, 0, 0}, Limit{circular, 288, 288}),
                         testing_support::PrintedName());

TEST(Indice, SnrReadoutAndFirstTick) {
  LoadedConsole conf(conformal);
  conf.ticks(1);
  EXPECT_EQ(conf.state().rcSeconds, 0.1f);
  EXPECT_EQ(conf.control("Label5").caption, " <<<>>>");  // pointedBeam is still 0
  EXPECT_EQ(conf.state().snrDb, -25.0f);
  EXPECT_EQ(conf.control("Label1").caption, "  -25");
}

// The caption replaces the number while the state keeps -25, and clicking Check4 as well does not
// change it.
TEST(Indice, InterpolationCaptions) {
  const std::pair<ArrayConfiguration, const char*> cases[] = {
      {conformal, " *** "}, {circular, " nullo"}, {illumination, " *** "}};
  for (const auto& [configuration, caption] : cases) {
    LoadedConsole c(configuration);
    c.clocks(1);
    c.click("Check2");
    c.ticks(1);
    EXPECT_EQ(c.state().snrDb, -25.0f);
    EXPECT_EQ(c.control("Label1").caption, caption);
    c.click("Check4");
    c.ticks(1);
    EXPECT_EQ(c.control("Label1").caption, caption);
  }
}

// u from a chosen raw integrator value: scale = rcSeconds * 20960 = 1048 at RC 0.05.
TEST(Indice, SnrFromThePointedBeamOutput) {
  LoadedConsole c(conformal);
  c.clocks(1);
  ConsoleState& s = c.state();
  // With the bias at 0, u is beamOutput / scale - 1.335, which the loop inverts: u = 0.5 needs
  // (0.5 + 1.335) * 1048, about 1923.
  s.fzLevel = 0;
  const float scale = static_cast<float>(0.05f * 20960.0);
  const std::pair<double, const char*> cases[] = {
      {0.5, "  0"}, {1.0, "  +10"}, {1.34, "  +48"}, {0.1, "  -9"}};
  for (const auto& [u, caption] : cases) {
    s.beamOutput[144] = static_cast<float>((u + 1.335) * scale);
    // Clearing the label means that a matching text must come from this call and not from an
    // earlier pass.
    forms::setCaption(c.control("Label1"), "");
    // indice alone, as interpolazione's last step: nothing rewrites beamOutput in between.
    indice(*c);
    EXPECT_NEAR(s.snrDb, snrDbFromNormalisedOutput(u), 1e-3) << u;
    EXPECT_EQ(c.control("Label1").caption, caption) << u;
  }
}

}  // namespace
}  // namespace vornal
