/*
 * Drives a loaded console with scripted keys, clicks and focus changes and checks which beam it
 * points at and how the scroll bar reacts. The tracking tests write display levels by hand and
 * switch Check1 on, while the others go through the operator functions of forms. Table-driven
 * cases keep input and expected result in a small struct, each with a PrintTo so that a failing
 * case can be read. Every test builds its own LoadedConsole, so none depends on another's state.
 * All but the focus light test run one clock before acting.
 */
#include <gtest/gtest.h>

#include "bearing/pointing.h"
#include "bearing/tracking.h"
#include "case_names.h"
#include "console_fixture.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// One tracking case: the beam pointed at, the levels that differ from the flat display, and where
// the scroll bar must stand after one step.
struct Track {
  ArrayConfiguration configuration;
  int pointed;
  // A lower level is the stronger beam: 2.0 wins over the flat 3.1, which is why the cases mark
  // beams by going below it.
  std::vector<std::pair<int, float>> levels;  // on a flat display of 3.1
  int scrollAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Track; elsewhere a failing case would not use it.
void PrintTo(const Track& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " pointed " << c.pointed;
  for (const auto& [beam, level] : c.levels)
    *os << " beam " << beam << " at " << level;
}

class Tracking : public testing::TestWithParam<Track> {};

// The levels and the pointed beam must be in place before Check1 is set, because setting it runs
// the step at once and the result is read straight afterwards.
TEST_P(Tracking, MovesToTheLastStrongestBeamOfTheWindow) {
  const Track& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  ConsoleState& s = c.state();
  s.displayLevel.fill(3.1f);
  for (const auto& [beam, level] : e.levels)
    s.displayLevel[beam] = level;
  // Written straight into the state, so the scroll bar does not follow here; it is the tracking
  // step that has to bring it to the expected beam.
  s.pointedBeam = static_cast<std::int16_t>(e.pointed);
  forms::setValue(c.control("Check1"), 1);  // runs Check1_Click: one tracking step at once
  EXPECT_EQ(c.control("HScroll1").value, e.scrollAfter);
  EXPECT_EQ(c.control("Check1").backColor, forms::kCyan);
}

// The window's upper end is the pointed beam plus five, cut at the last beam: 144 gives 149, 2
// gives 7, and 288 stays 288. With 144 the beam at 150 is therefore not seen, however strong.
// Equal levels go to the higher beam, so a flat display moves the pointing to the window's upper
// end.
INSTANTIATE_TEST_SUITE_P(
    Windows, Tracking,
    testing::Values(Track{conformal, 144, {}, 149},                          // flat: the highest beam
                    Track{conformal, 144, {{141, 2.0f}}, 141},               // a strong beam inside
                    Track{conformal, 144, {{150, 1.0f}}, 149},               // outside the window: flat
                    Track{conformal, 144, {{140, 1.5f}, {146, 1.5f}}, 146},  // equal maxima: the last
                    Track{conformal, 192, {}, 197},                          // window 187..197
                    Track{illumination, 16, {}, 21},                         // window 17..21
                    Track{circular, 2, {{0, 1.0f}}, 0},                      // window 0..7
                    Track{circular, 288, {}, 288}),
    testing_support::PrintedName());  // window 283..288

// Beam 141 is stronger than the rest and near enough to 144 to be picked, so only Check1 being off
// keeps the bar still when the tracking step is called directly.
TEST(Tracking, OffNeverMovesTheScrollBar) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.state().displayLevel.fill(3.1f);
  c.state().displayLevel[141] = 1.0f;
  inseguimento(*c);
  EXPECT_EQ(c.control("HScroll1").value, 144);
  // The first click switches tracking on and the second off again; colour and focus are checked
  // only after both.
  c.click("Check1");
  c.click("Check1");
  EXPECT_EQ(c.control("Check1").backColor, forms::kLightGrey);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
}

// Pins the moves made during the search, not just the final beam. Finding the maximum first and
// moving once, from 144 to 146, would stay within step 36 and leave Command14 cyan.
TEST(Tracking, EveryMaximumRaisesTheChangeHandler) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.state().displayLevel.fill(3.1f);
  // Maxima at 141 (step 35) and 146 (step 36): the pointing ends in step 36 where it was, but passing
  // through 141 turned the audio mark grey.
  c.state().displayLevel[141] = 1.0f;
  // Equal to the level at 141, so the later beam takes over and the bar passes through both.
  c.state().displayLevel[146] = 1.0f;
  forms::setValue(c.control("Check1"), 1);
  EXPECT_EQ(c.control("HScroll1").value, 146);
  EXPECT_EQ(c.control("Command14").backColor, forms::kLightGrey);
}

// The audio step is the beam number divided by four without its fraction: 147 gives 36 and 148
// gives 37. Command14 stays cyan while the step is unchanged and turns grey when it changes.
TEST(Pointing, AudioStepColour) {
  LoadedConsole c(conformal);
  c.clocks(1);
  ASSERT_EQ(c.control("Command14").backColor, forms::kCyan);
  forms::operatorScroll(c->form, c.control("HScroll1"), 147);
  EXPECT_EQ(c.state().audioStep, 36.0f);
  EXPECT_EQ(c.control("Command14").backColor, forms::kCyan);
  forms::operatorScroll(c->form, c.control("HScroll1"), 148);
  EXPECT_EQ(c.state().audioStep, 37.0f);
  EXPECT_EQ(c.control("Command14").backColor, forms::kLightGrey);
  // Back in step 36, where the mark was cyan at first: returning is not enough to restore the
  // colour, only the click on Command14 is.
  forms::operatorScroll(c->form, c.control("HScroll1"), 144);
  EXPECT_EQ(c.control("Command14").backColor, forms::kLightGrey);  // stays grey until the next command
  c.click("Command14");
  EXPECT_EQ(c.control("Command14").backColor, forms::kCyan);
}

// One key press on the scroll bar: the value it starts from, the key with or without Ctrl, and the
// value it must leave.
struct KeyPress {
  ArrayConfiguration configuration;
  int start;
  bool ctrl;
  int key;
  int after;
};

void PrintTo(const KeyPress& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " from " << c.start << (c.ctrl ? " Ctrl" : "") << " key " << c.key;
}

class ScrollKeys : public testing::TestWithParam<KeyPress> {};

// The bar's value is first brought within the configuration's pointing limits and only then
// stepped, so a step may end just outside them. The result is not limited to them again, only to
// the bar's own ends.
TEST_P(ScrollKeys, LimitBeforeTheStep) {
  const KeyPress& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  forms::Control& scroll = c.control("HScroll1");
  forms::operatorScroll(c->form, scroll, e.start);
  const int shift = e.ctrl ? forms::kShiftCtrl : 0;
  // Ctrl's own key-down goes first, so that smallChange is already 20 when the step key arrives.
  if (e.ctrl) forms::operatorKeyDown(c->form, scroll, forms::kKeyCtrl, shift);
  forms::operatorKeyDown(c->form, scroll, e.key, shift);
  EXPECT_EQ(scroll.value, e.after);
  if (e.ctrl) {
    EXPECT_EQ(scroll.smallChange, 20);
    forms::operatorKeyUp(c->form, scroll, forms::kKeyCtrl);
  }
  // Holds for both kinds of case: without Ctrl the small step never changed, and with Ctrl the
  // key-up has put it back.
  EXPECT_EQ(scroll.smallChange, 1);
}

// Conformal limits are 96 and 192: from 50 the value becomes 96, then 95, while 192 steps on to
// 193 or, with Ctrl, to 212. Illumination limits are 16 and 272: 280 becomes 272, then 271, and 5
// becomes 16, then -4, which the bar holds at 0. Circular values stop only at 0 and 288.
INSTANTIATE_TEST_SUITE_P(Keys, ScrollKeys,
                         testing::Values(KeyPress{conformal, 144, false, forms::kKeyRight, 145},
                                         KeyPress{conformal, 144, false, forms::kKeyLeft, 143},
                                         KeyPress{conformal, 144, true, forms::kKeyDown, 164},
                                         KeyPress{conformal, 144, true, forms::kKeyUp, 124},
                                         KeyPress{conformal, 192, false, forms::kKeyRight, 193},
                                         KeyPress{conformal, 192, true, forms::kKeyRight, 212},
                                         KeyPress{conformal, 200, false, forms::kKeyRight,
                                                  193},  // back to 192 first
                                         KeyPress{conformal, 50, false, forms::kKeyLeft, 95},
                                         KeyPress{illumination, 280, false, forms::kKeyLeft, 271},
                                         KeyPress{illumination, 5, true, forms::kKeyLeft, 0},
                                         KeyPress{circular, 0, false, forms::kKeyLeft, 0},
                                         KeyPress{circular, 288, true, forms::kKeyRight, 288},
                                         KeyPress{circular, 5, false, forms::kKeyRight, 6}),
                         testing_support::PrintedName());

struct DisplayClick {
  ArrayConfiguration configuration;
  // Across the form, in the units of the display columns: beam n stands at 692 + 36.5 * n.
  double x;
  int beam;
};

void PrintTo(const DisplayClick& c, std::ostream* os) {
  *os << nameOf(c.configuration) << " x " << c.x;
}

class DisplayClicks : public testing::TestWithParam<DisplayClick> {};

// The state and the scroll bar are both checked, since a click has to move them together.
TEST_P(DisplayClicks, PickTheNearestColumn) {
  const DisplayClick& e = GetParam();
  LoadedConsole c(e.configuration);
  c.clocks(1);
  forms::operatorFormMouseDown(c->form, {1, 0, e.x, 3000});
  EXPECT_EQ(c.state().pointedBeam, e.beam);
  EXPECT_EQ(c.control("HScroll1").value, e.beam);
}

// The beam is (x - 692) / 36.5, rounded and held within the limits: 4196 gives exactly 96, and 100
// gives a negative number, so 96 too. 150.5 rounds to 150 but 151.5 to 152. For 1e12 the quotient
// is about 2.7e10, beyond a 32-bit integer, so it has to be limited before it is narrowed. The
// circular console keeps its 144.
INSTANTIATE_TEST_SUITE_P(
    Columns, DisplayClicks,
    testing::Values(DisplayClick{conformal, 692 + 36.5 * 150.5, 150},  // halves to even
                    DisplayClick{conformal, 692 + 36.5 * 151.5, 152},
                    DisplayClick{conformal, 692 + 36.5 * 150.4, 150}, DisplayClick{conformal, 4196, 96},
                    DisplayClick{conformal, 100, 96}, DisplayClick{conformal, 7700, 192},
                    DisplayClick{conformal, 1e12, 192}, DisplayClick{illumination, 692, 16},
                    DisplayClick{illumination, 692 + 36.5 * 250, 250}, DisplayClick{illumination, 20000, 272},
                    DisplayClick{circular, 692 + 36.5 * 10, 144}),
    testing_support::PrintedName());  // ignored

// Ctrl goes down on the scroll bar and comes up elsewhere: the large step must not outlive the focus.
struct CtrlElsewhere {
  // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  const char* focusTo;  // where the focus is while Ctrl comes up
  int after;            // the scroll value after the next plain Right on the bar, from 144
};

void PrintTo(const CtrlElsewhere& c, std::ostream* os) {
  *os << c.name;
}

class LargeStepEnds : public testing::TestWithParam<CtrlElsewhere> {};

// The bar sees Ctrl go down but not come up, because the key-up goes to the control that has the
// focus by then. The small step must be back at 1 before the next Right moves the bar.
TEST_P(LargeStepEnds, WhenTheBarTakesTheFocusAgain) {
  const CtrlElsewhere& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& scroll = c.control("HScroll1");
  forms::operatorKeyDown(c->form, scroll, forms::kKeyCtrl);
  ASSERT_EQ(scroll.smallChange, 20);
  forms::operatorFocus(c->form, c.control(e.focusTo));
  forms::operatorKeyUp(c->form, c.control(e.focusTo), forms::kKeyCtrl);
  forms::operatorKeyDown(c->form, scroll, forms::kKeyRight);
  EXPECT_EQ(scroll.smallChange, 1);
  EXPECT_EQ(scroll.value, e.after);
  // Ctrl held on the bar still gives steps of 20.
  forms::operatorKeyDown(c->form, scroll, forms::kKeyCtrl, forms::kShiftCtrl);
  forms::operatorKeyDown(c->form, scroll, forms::kKeyRight, forms::kShiftCtrl);
  // From 145 this makes 165, which shows that ending the large step did not disable it.
  EXPECT_EQ(scroll.value, e.after + 20);
}

// Ctrl released where no key-up reached the bar while it kept the focus (another window was active): the
// next key without Ctrl in its shift state steps by 1 again.
TEST(Pointing, LargeStepEndsWithAKeyWithoutCtrl) {
  // No key-up is sent at all. The only sign that Ctrl is no longer held is the shift state 0 of
  // the second Right, and it must take effect before that key steps: 164 goes to 165, not to 184.
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& scroll = c.control("HScroll1");
  forms::operatorKeyDown(c->form, scroll, forms::kKeyCtrl, forms::kShiftCtrl);
  forms::operatorKeyDown(c->form, scroll, forms::kKeyRight, forms::kShiftCtrl);
  ASSERT_EQ(scroll.value, 164);
  forms::operatorKeyDown(c->form, scroll, forms::kKeyRight, 0);
  EXPECT_EQ(scroll.smallChange, 1);
  EXPECT_EQ(scroll.value, 165);
}

// The same with the mouse: a press on the bar's arrows or track reaches the bar before it steps, and ends
// the large step unless Ctrl is held with it.
struct PressOnTheBar {
  const char* name;
  // Button first (1 left, 2 right), then the shift state, then the position.
  forms::MouseEvent press;
  int smallChange;  // after the press
};

void PrintTo(const PressOnTheBar& c, std::ostream* os) {
  *os << c.name;
}

class LargeStepAndThePress : public testing::TestWithParam<PressOnTheBar> {};

// The large step is set up by a real Ctrl key-down, then a single press decides whether it lasts.
// The press must also leave the focus on the bar.
TEST_P(LargeStepAndThePress, EndsWithoutCtrl) {
  const PressOnTheBar& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& scroll = c.control("HScroll1");
  forms::operatorKeyDown(c->form, scroll, forms::kKeyCtrl, forms::kShiftCtrl);
  ASSERT_EQ(scroll.smallChange, 20);
  forms::operatorMouseDown(c->form, scroll, e.press);
  EXPECT_EQ(scroll.smallChange, e.smallChange);
  EXPECT_EQ(c->form.focus(), &scroll);
}

// Only the Ctrl bit in the press keeps the step at 20: Shift alone ends it, and so does the right
// button.
INSTANTIATE_TEST_SUITE_P(Presses, LargeStepAndThePress,
                         testing::Values(PressOnTheBar{"left_without_ctrl", {1, 0, 0, 0}, 1},
                                         PressOnTheBar{"left_with_shift", {1, 1, 0, 0}, 1},
                                         PressOnTheBar{"right_without_ctrl", {2, 0, 0, 0}, 1},
                                         PressOnTheBar{"left_with_ctrl", {1, forms::kShiftCtrl, 0, 0}, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// A list, a button and a check box each take the focus in turn. A large step that outlived the
// change would give 164 instead of 145.
INSTANTIATE_TEST_SUITE_P(Controls, LargeStepEnds,
                         testing::Values(CtrlElsewhere{"list", "Combo1", 145},
                                         CtrlElsewhere{"button", "Command8", 145},
                                         CtrlElsewhere{"check_box", "Check2", 145}),
                         [](const testing::TestParamInfo<CtrlElsewhere>& i) {
                           return std::string(i.param.name);
                         });

// Frame6 is cyan only while the scroll bar has the focus, and goes back to the system colour when
// another control takes it.
TEST(Pointing, FrameLightsWithTheFocus) {
  LoadedConsole c(conformal);
  EXPECT_EQ(c.control("Frame6").backColor, forms::kSystemButtonFace);
  forms::operatorFocus(c->form, c.control("HScroll1"));
  EXPECT_EQ(c.control("Frame6").backColor, forms::kCyan);
  forms::operatorFocus(c->form, c.control("Combo2"));
  EXPECT_EQ(c.control("Frame6").backColor, forms::kSystemButtonFace);
}

}  // namespace
}  // namespace vornal
