#include <gtest/gtest.h>

#include <cmath>

#include "console_fixture.h"
#include "dsp/simulation.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// The direction of tick n of the cycle, as the position step it makes.
TEST(Simulation, DirectionChangesAndTheCycle) {
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::setValue(c.control("Check4"), 1);
  ConsoleState& s = c.state();
  const std::pair<int, double> steps[] = {{399, 0.03}, {400, -0.03}, {799, -0.03}, {800, 0.03}, {4000, 0.03}};
  for (const auto& [tick, step] : steps) {
    s.simTickCount = static_cast<std::int16_t>(tick - 1);
    s.simTargetPosition = 50;
    simulazione(*c);
    EXPECT_DOUBLE_EQ(s.simTargetPosition, 50 + step) << tick;
    EXPECT_EQ(s.simTickCount, tick == 4000 ? 0 : tick);
  }
}

TEST(Simulation, ResetWhileOffPerConfiguration) {
  for (ArrayConfiguration configuration : kConfigurations) {
    LoadedConsole c(configuration);
    c.clocks(1);
    ConsoleState& s = c.state();
    s.simTickCount = 100;
    s.simTargetPosition = 30;
    s.simFadeClock = 7;
    simulazione(*c);
    EXPECT_DOUBLE_EQ(s.simFadeClock, 0.05);
    if (configuration == circular) {
      EXPECT_EQ(s.simTickCount, 101);
      EXPECT_DOUBLE_EQ(s.simTargetPosition, 30.1);
    } else {
      const double d = c->profile.simulation.positionStep;
      EXPECT_EQ(s.simTickCount, 1);
      EXPECT_DOUBLE_EQ(s.simTargetPosition, 10 + d);
    }
  }
}

TEST(Simulation, SnrOfTheStatedLevels) {
  const std::tuple<float, float, const char*> cases[] = {{3.1f, -25, "   -25"},  {2.0f, 3.4f, "  +3"},
                                                         {1.5f, 10.9f, "  +10"}, {1.05f, 40.9f, "  +40"},
                                                         {1.0f, 48.9f, "  +48"}, {0.5f, 48.9f, "  +48"}};
  for (const auto& [level, db, caption] : cases) {
    LoadedConsole c(circular);
    c.clocks(1);
    c.click("Check4");  // RC=0,1 parameters: g = 1
    c.state().displayLevel[144] = level;
    c.state().pointedBeam = 144;
    // The circular picture covers the pointed beam, so write the level after it is drawn: switch off.
    forms::setValue(c.control("Check4"), 0);
    simulazione(*c);
    EXPECT_NEAR(c.state().snrDb, db, 0.06) << level;
    EXPECT_EQ(c.control("Label1").caption, caption) << level;
  }
}

TEST(Simulation, PictureAndForcedLevels) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check4");
  EXPECT_EQ(c.state().videoGain, 1500.0f);
  EXPECT_EQ(c.state().fzLevel, 2500.0f);
  EXPECT_EQ(c.control("Check4").backColor, forms::kRed);
  EXPECT_TRUE(c.control("Combo2").enabled);  // until the next tick
  c.ticks(200);
  EXPECT_FALSE(c.control("Combo2").enabled);
  const auto& level = c.state().displayLevel;
  for (int i : {0, 95, 193, 288})
    EXPECT_EQ(level[i], 3.1f) << i;
  // The fixed target at 180 and the fading one at 120 stand out of the 3.1 floor.
  EXPECT_LT(level[180], 2.7f);
  EXPECT_LT(level[120], 2.7f);
  EXPECT_GT(level[150], 2.9f);
  c.click("Check4");
  EXPECT_EQ(c.control("Check4").backColor, forms::kLightGrey);
  c.ticks(1);
  EXPECT_TRUE(c.control("Combo2").enabled);
}

TEST(Simulation, VideoGainScalesTheWholePicture) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check4");
  c.state().videoGain = 1650;
  c.state().simFadeClock = 1e9;  // the fading target is gone
  c.state().simTargetPosition = 1;
  forms::setValue(c.control("Check4"), 1);
  simulazione(*c);
  // Far from every target the level is the ripple on 3.1, times 1.1.
  const int i = 150;
  const double base = 3.1 + 0.05 * std::sin(25.0 * i) * std::cos(25.0 * i);
  EXPECT_NEAR(c.state().displayLevel[i], base * 1.1, 1e-3);
}

}  // namespace
}  // namespace vornal
