/*
 * Acts on the console's controls as an operator would, by clicks, list selections and mouse or key
 * releases, then reads the outcome from the state and from the form's captions, colours and focus.
 * Apart from the check of the preset table, the tests build their own LoadedConsole, so no setting
 * passes from one test to another. Where a test needs the start-up values, clocks(1) must come
 * before the first press, because gain and bias are 0 until then. Floats are mostly compared
 * exactly, so the expected values repeat the console's arithmetic: computed in double, then
 * narrowed to float.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "case_names.h"
#include "console_fixture.h"
#include "dsp/sampling.h"
#include "model/integration_preset.h"
#include "ui/parameter_controls.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

TEST(IntegrationPresets, ExactValues) {
  // Bit patterns pin each time constant to one exact float: 0x3D4CCCCD is 0.05f, and its neighbour
  // would fail.
  const std::uint32_t rcBits[] = {0x3D4CCCCD, 0x3DCCCCCD, 0x3E4CCCCD, 0x3ECCCCCD, 0x3F4CCCCD};
  // As the time constant doubles, the distance from 1 roughly halves: 0.0014286, 0.0007143,
  // 0.0003572 and so on.
  const double factors[] = {0.9985714, 0.9992857, 0.9996428, 0.9998214, 0.999910714};
  const char* captions[] = {"  0,05 ", "  0,1", "  0,2", "  0,4", "  0,8"};
  // The loop follows the size of the preset table, so a new preset needs a new entry in each of
  // the three arrays above.
  for (std::size_t i = 0; i < kIntegrationPresets.size(); ++i) {
    const IntegrationPreset& p = kIntegrationPresets[i];
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p.rcSeconds), rcBits[i]);
    EXPECT_EQ(p.integrationFactor, factors[i]);
    // The gain doubles from row to row, 750, 1500, 3000, 6000, 12000, and each of these is exact
    // in float.
    EXPECT_EQ(p.videoGain, 750.0f * static_cast<float>(1 << i));
    EXPECT_EQ(p.caption, captions[i]);
  }
}

class PresetChoice : public testing::TestWithParam<std::size_t> {};

TEST_P(PresetChoice, AppliesTheRowAndExcludesNothing) {
  const IntegrationPreset& p = kIntegrationPresets[GetParam()];
  LoadedConsole c(conformal);
  c.clocks(1);
  // Excluding the bias first gives the selection something to undo: afterwards the box must read 0
  // and the bias must be the row's, not 0.
  c.click("Check3");  // Fz excluded
  forms::Control& combo = c.control("Combo2");
  // The entry is looked up by its text, so the test does not rely on the list having the order of
  // the preset table.
  forms::operatorSelect(c->form, combo, forms::findEntry(combo, p.entry));
  EXPECT_EQ(c.state().rcSeconds, p.rcSeconds);
  EXPECT_EQ(c.state().integrationFactor, p.integrationFactor);
  EXPECT_EQ(c.state().videoGain, p.videoGain);
  EXPECT_EQ(c.state().fzLevel, p.fzLevel);
  EXPECT_EQ(c.control("Label3").caption, p.caption);
  EXPECT_EQ(c.control("Check3").value, 0);
  EXPECT_EQ(c.control("Check3").caption, "&Fz ");
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
  EXPECT_EQ(c.control("Frame6").backColor, forms::kCyan);
}

// The end of Range is exclusive: rows 0 to 4. A sixth preset would go untested until the 5 is
// raised.
INSTANTIATE_TEST_SUITE_P(Rows, PresetChoice, testing::Range<std::size_t>(0, 5),
                         testing_support::PrintedName());

TEST(VideoGainAndFz, SingleRoundingAtEachPress) {
  LoadedConsole c(conformal);
  c.clocks(1);
  for (int i = 0; i < 3; ++i)
    c.click("Command8");
  float expected = 750;
  // Narrowing after each division matters, since dividing once by 1.1 cubed could differ in the
  // last bit. The steps are about 750, 681.8, 619.8, 563.5.
  for (int i = 0; i < 3; ++i)
    expected = static_cast<float>(expected / 1.1);
  EXPECT_EQ(c.state().videoGain, expected);
  EXPECT_NEAR(c.state().videoGain, 563.5, 0.1);
  c.click("Command7");
  EXPECT_EQ(c.state().videoGain, static_cast<float>(expected * 1.1));

  LoadedConsole circ(circular);
  circ.clocks(1);
  circ.click("Command3");
  // The circular start-up bias is 2500, and one press up gives 2500 * 1.05 = 2625.
  EXPECT_EQ(circ.state().fzLevel, 2625.0f);
  circ.click("Command2");
  EXPECT_EQ(circ.state().fzLevel, static_cast<float>(2625.0f / 1.05));
}

// Without an upper limit, a gain multiplied by 1.1 from 750 would pass the largest float after
// about 860 presses, so 10000 presses reach well beyond either end of the range.
TEST(VideoGainAndFz, StayFiniteUnderTenThousandPresses) {
  for (const char* button : {"Command8", "Command7", "Command2", "Command3"}) {
    LoadedConsole c(illumination);
    c.clocks(1);
    for (int i = 0; i < 10000; ++i)
      c.click(button);
    EXPECT_TRUE(std::isfinite(c.state().videoGain)) << button;
    EXPECT_GT(c.state().videoGain, 0.0f) << button;
    EXPECT_TRUE(std::isfinite(c.state().fzLevel)) << button;
    EXPECT_GE(c.state().fzLevel, 0.0f) << button;
    // The ticks carry the extreme setting into the display levels, where an infinity or a NaN
    // would show.
    c.ticks(2);
    for (int i = 0; i <= 288; ++i)
      ASSERT_TRUE(std::isfinite(c.state().displayLevel[i])) << button;
  }
}

// Pressed thousands of times towards the lower bound, then the other way and back: both buttons move.
struct Stepper {
  const char* down;  // the button that makes the value smaller
  const char* up;
  // A pointer to member lets one test body read either the gain or the bias.
  float ConsoleState::*field;
  float floor;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it must stay in the namespace of
// Stepper.
void PrintTo(const Stepper& c, std::ostream* os) {
  *os << c.down << " and " << c.up;
}

class LowerBound : public testing::TestWithParam<Stepper> {};

TEST_P(LowerBound, BothButtonsStillMoveTheValue) {
  const Stepper& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  for (int i = 0; i < 3000; ++i)
    c.click(e.down);
  EXPECT_EQ(c.state().*e.field, e.floor);
  // Two presses up leave room for one down: the value ends about one step above the floor, where a
  // single press up would have brought it back to about the floor itself.
  c.click(e.up);
  c.click(e.up);
  const float raised = c.state().*e.field;
  EXPECT_GT(raised, e.floor);
  c.click(e.down);
  EXPECT_LT(c.state().*e.field, raised);
  EXPECT_GT(c.state().*e.field, e.floor);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LowerBound,
    testing::Values(Stepper{"Command8", "Command7", &ConsoleState::videoGain, kMinVideoGain},
                    Stepper{"Command2", "Command3", &ConsoleState::fzLevel, kMinFzLevel}),
    testing_support::PrintedName());

// The lower bound must not apply to an excluded bias: raising 0 to kMinFzLevel would bring the
// bias back while the box still says it is excluded.
TEST(LowerBound, AnExcludedBiasStaysZero) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check3");
  for (const char* button : {"Command2", "Command3", "Command2"}) {
    c.click(button);
    EXPECT_EQ(c.state().fzLevel, 0.0f) << button;
  }
}

// Before the first tick the gain and the bias are unset (0) and the tick gives them their defaults: a stepper
// pressed then leaves them unset, and the tick gives them what it gives without the press.
struct BeforeTheFirstTick {
  const char* button;
  ArrayConfiguration configuration;
};

void PrintTo(const BeforeTheFirstTick& c, std::ostream* os) {
  *os << c.button << "_" << nameOf(c.configuration);
}

class UnsetBeforeTheFirstTick : public testing::TestWithParam<BeforeTheFirstTick> {};

TEST_P(UnsetBeforeTheFirstTick, StaysUnsetAndTheTickGivesItsDefault) {
  const BeforeTheFirstTick& e = GetParam();
  // Neither console gets clocks(1), which would set the gain and bias before the press. The two
  // differ only by that press, so the untouched one shows what the tick gives by itself.
  LoadedConsole pressed(e.configuration), untouched(e.configuration);
  ASSERT_EQ(pressed.state().videoGain, 0.0f);
  ASSERT_EQ(pressed.state().fzLevel, 0.0f);
  pressed.click(e.button);
  EXPECT_EQ(pressed.state().videoGain, 0.0f);
  EXPECT_EQ(pressed.state().fzLevel, 0.0f);
  pressed.ticks(1);
  untouched.ticks(1);
  EXPECT_EQ(pressed.state().videoGain, untouched.state().videoGain);
  // Comparing with the constant as well catches a default that is wrong in both consoles alike.
  EXPECT_EQ(pressed.state().videoGain, kDefaultVideoGain);
  EXPECT_EQ(pressed.state().fzLevel, untouched.state().fzLevel);
}

INSTANTIATE_TEST_SUITE_P(
    Steppers, UnsetBeforeTheFirstTick,
    testing::Values(BeforeTheFirstTick{"Command8", conformal}, BeforeTheFirstTick{"Command8", circular},
                    BeforeTheFirstTick{"Command8", illumination}, BeforeTheFirstTick{"Command7", conformal},
                    BeforeTheFirstTick{"Command2", conformal}, BeforeTheFirstTick{"Command3", conformal}),
    testing_support::PrintedName());

TEST(ButtonHighlight, ClickLeavesCyanUntilTheNextRelease) {
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& b = c.control("Command8");
  forms::operatorMouseDown(c->form, b);
  EXPECT_EQ(b.backColor, forms::kCyan);
  EXPECT_EQ(c->form.focus(), &b);
  forms::operatorMouseUp(c->form, b);
  EXPECT_EQ(b.backColor, forms::kLightGrey);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
  // A click by itself leaves the button cyan; here it is the key release that restores the grey.
  c.click("Command8");
  EXPECT_EQ(b.backColor, forms::kCyan);
  forms::operatorKeyUp(c->form, b, 'G');
  EXPECT_EQ(b.backColor, forms::kLightGrey);
  // "Riprist.  param." has no key-up handler.
  c.click("Command4");
  forms::operatorKeyUp(c->form, c.control("Command4"), 'R');
  EXPECT_EQ(c.control("Command4").backColor, forms::kCyan);
}

TEST(FzExclusion, RestoresThePresetBiasForTheCurrentTimeConstant) {
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& combo = c.control("Combo2");
  forms::operatorSelect(c->form, combo, forms::findEntry(combo, "RC=0,4"));
  // Two presses bring the bias to about 9070 (10000 / 1.05 / 1.05), so including it again can be
  // seen to restore the preset's 10000 and not the value held before the exclusion.
  c.click("Command2");
  c.click("Command2");
  EXPECT_NE(c.state().fzLevel, 10000.0f);
  c.click("Check3");
  EXPECT_EQ(c.state().fzLevel, 0.0f);
  EXPECT_EQ(c.control("Check3").caption, "&Fz escluso");
  EXPECT_EQ(c.control("Check3").backColor, forms::kCyan);
  c.click("Command2");
  EXPECT_EQ(c.state().fzLevel, 0.0f);
  c.click("Check3");
  EXPECT_EQ(c.state().fzLevel, 10000.0f);
  EXPECT_EQ(c.control("Check3").caption, "&Fz ");
  EXPECT_EQ(c.control("Check3").backColor, forms::kLightGrey);
  // With a time constant matching no preset, including again keeps the excluded bias of 0.
  c.state().rcSeconds = 0.3f;
  c.click("Check3");
  c.click("Check3");
  EXPECT_EQ(c.state().fzLevel, 0.0f);
}

struct Restore {
  ArrayConfiguration configuration;
  float rcSeconds, videoGain, fzLevel;
  const char* caption;
  const char* entry;
};

void PrintTo(const Restore& c, std::ostream* os) {
  *os << nameOf(c.configuration);
}

class RestoreParameters : public testing::TestWithParam<Restore> {};

TEST_P(RestoreParameters, AppliesTheStartUpPreset) {
  const Restore& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  // The gain is lowered and the bias excluded first, so that a Command4 that did nothing would
  // fail.
  c.click("Command8");
  c.click("Check3");
  c.click("Command4");
  EXPECT_EQ(c.state().rcSeconds, e.rcSeconds);
  EXPECT_EQ(c.state().videoGain, e.videoGain);
  EXPECT_EQ(c.state().fzLevel, e.fzLevel);
  EXPECT_EQ(c.control("Label3").caption, e.caption);
  EXPECT_EQ(c.control("Combo2").text(), e.entry);
  EXPECT_EQ(c.control("Check3").value, 0);
  EXPECT_EQ(c.control("Check3").caption, "&Fz ");
  EXPECT_EQ(c.control("Check3").backColor, forms::kLightGrey);
}

INSTANTIATE_TEST_SUITE_P(Configurations, RestoreParameters,
                         testing::Values(Restore{conformal, 0.05f, 750, 1200, "  0,05 ", "RC=0,05"},
                                         Restore{circular, 0.1f, 1500, 2500, "  0,1 ", "RC=0,1"},
                                         Restore{illumination, 0.05f, 750, 1200, "  0,05 ", "RC=0,05"}),
                         testing_support::PrintedName());

// Selecting the start-up entry from code raises the list's click when the list showed another entry.
TEST(RestoreParameters, CircularFromAnotherEntryEndsWithTheRowCaption) {
  LoadedConsole c(circular);
  c.clocks(1);
  forms::Control& combo = c.control("Combo2");
  forms::operatorSelect(c->form, combo, forms::findEntry(combo, "RC=0,8"));
  c.click("Command4");
  // The missing trailing space shows which path wrote last: with the list already on RC=0,1 the
  // restore leaves "  0,1 ", while here the list's click puts the row's "  0,1" in its place. Only
  // circular can show this, as the 0,05 captions are the same on both paths.
  EXPECT_EQ(c.control("Label3").caption, "  0,1");
  EXPECT_EQ(c.state().rcSeconds, 0.1f);
}

}  // namespace
}  // namespace vornal
