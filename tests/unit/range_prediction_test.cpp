/*
 * Checks the two range readouts, estimated in Label7 and predicted in Label9, that calcoloportata
 * writes. Its inputs are the choices made in the speed, sea state and propagation lists together
 * with the time constant and signal-to-noise ratio held in the console state. Some tests call it
 * directly with chosen state values, others go through the button and the lists to check colours,
 * focus and stored fields.
 */
#include <gtest/gtest.h>

#include "console_fixture.h"
#include "range/range_prediction.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

struct RangeCase {
  const char* what;
  ArrayConfiguration configuration;
  float rcSeconds;
  float snrDb;
  const char* speed;  // nullptr: nothing chosen
  const char* seaState;
  const char* law;
  const char* estimated;
  const char* predicted;
};

void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.what;
}

class Calcoloportata : public testing::TestWithParam<RangeCase> {};

// A null entry leaves the list at its default. ASSERT_GE returns from this helper alone, so after
// a failed lookup the calling test carries on.
void choose(LoadedConsole& c, const char* list, const char* entry) {
  if (entry == nullptr) return;
  forms::Control& combo = c.control(list);
  const int index = forms::findEntry(combo, entry);
  ASSERT_GE(index, 0) << entry;
  forms::operatorSelect(c->form, combo, index);
}

TEST_P(Calcoloportata, Readouts) {
  const RangeCase& e = GetParam();
  LoadedConsole c(e.configuration);
  choose(c, "Combo1", e.speed);
  choose(c, "Combo3", e.seaState);
  choose(c, "Combo4", e.law);
  EXPECT_EQ(c.control("Label7").caption, "");  // choosing changes no readout
  // These are written straight into the state after the choices, and no tick runs before the call,
  // so the calculation sees the row's values.
  c.state().rcSeconds = e.rcSeconds;
  c.state().snrDb = e.snrDb;
  calcoloportata(*c);
  EXPECT_EQ(c.control("Label7").caption, e.estimated);
  EXPECT_EQ(c.control("Label9").caption, e.predicted);
}

// Captions are matched to the character, including the leading blanks and the bare comma in "
// 110,". From the defaults, raising the ratio from -25 to 0 cuts the estimate from 24,7 to 15,8
// while the prediction stays, as it does not follow the measured ratio in these rows.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Calcoloportata,
    testing::Values(
        RangeCase{"defaults", conformal, 0.05f, -25, nullptr, nullptr, nullptr, "  24,7", "  24,7"},
        RangeCase{"snr0", conformal, 0.05f, 0, nullptr, nullptr, nullptr, "  15,8", "  24,7"},
        RangeCase{"snr10", conformal, 0.05f, 10, nullptr, nullptr, nullptr, "  5,7", "  24,7"},
        RangeCase{"sea5", conformal, 0.05f, -25, nullptr, "5", nullptr, "  1,9", "  1,9"},
        RangeCase{"speed25", conformal, 0.05f, -25, "25", nullptr, nullptr, "  <.5 ", "  110,"},
        RangeCase{"sfc", conformal, 0.05f, -25, nullptr, nullptr, "Sf/C", "  <.5 ", "  90,1"},
        RangeCase{"rc08", conformal, 0.8f, -25, nullptr, nullptr, nullptr, "  39,6", "  39,6"},
        RangeCase{"sea3speed15rc02", conformal, 0.2f, -25, "15", "3", nullptr, "  13", "  13"},
        RangeCase{"circularStartup", circular, 0.1f, -25, nullptr, nullptr, nullptr, "  36,8", "  36,8"},
        RangeCase{"conformalRc01", conformal, 0.1f, -25, nullptr, nullptr, nullptr, "  29,1", "  29,1"}),
    [](const auto& info) { return std::string(info.param.what); });

// No clocks(1) and no choice come first; the time constant is 0.1 here, not the conformal start-up
// preset of 0.05.
TEST(Calcoloportata, DefaultsAreStored) {
  LoadedConsole c(conformal);
  calcoloportata(*c);
  EXPECT_EQ(c.state().targetNoiseLevel, 27);
  EXPECT_EQ(c.state().spreadingCoefficient, 20);
  EXPECT_EQ(c.state().rcSeconds, 0.1f);
  EXPECT_EQ(c.state().seaState, 0);
}

// Either box by itself is enough to replace both ranges with "nulla".
TEST(Calcoloportata, NullaWhileSimulatingOrInterpolating) {
  for (const char* box : {"Check4", "Check2"}) {
    LoadedConsole c(illumination);
    c.clocks(1);
    forms::setValue(c.control(box), 1);
    c.click("Command1");
    EXPECT_EQ(c.control("Label7").caption, "nulla") << box;
    EXPECT_EQ(c.control("Label9").caption, "nulla") << box;
  }
}

TEST(Calcoloportata, ButtonAndListHandlers) {
  LoadedConsole c(conformal);
  c.clocks(1);
  forms::Control& button = c.control("Command1");
  forms::operatorMouseDown(c->form, button);
  EXPECT_EQ(button.backColor, forms::kCyan);
  forms::operatorMouseUp(c->form, button);
  EXPECT_EQ(button.backColor, forms::kLightGrey);
  EXPECT_EQ(c->form.focus(), &button);  // mouse-up moves no focus
  c.click("Command1");
  // Here a click leaves the button grey, where the gain button stays cyan.
  EXPECT_EQ(button.backColor, forms::kLightGrey);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));

  // The stored numbers differ from the defaults of 27, 0 and 20, so a handler that stored nothing
  // would be noticed.
  const std::tuple<const char*, const char*, std::int16_t ConsoleState::*, int> lists[] = {
      {"Combo1", "20", &ConsoleState::targetNoiseLevel, 45},
      {"Combo3", "4", &ConsoleState::seaState, 4},
      {"Combo4", "Sf/C", &ConsoleState::spreadingCoefficient, 10}};
  for (const auto& [list, entry, field, value] : lists) {
    // Focusing the scroll bar turns the pointing frame cyan again before each choice. The check
    // after the loop sees what the last list did, so Combo4 must stay last.
    forms::operatorFocus(c->form, c.control("HScroll1"));
    ASSERT_EQ(c.control("Frame6").backColor, forms::kCyan);
    choose(c, list, entry);
    EXPECT_EQ(c.state().*field, value) << list;
    EXPECT_EQ(c->form.focus(), &c.control("HScroll1")) << list;
  }
  // The propagation list dims the pointing frame after the focus has gone back, the others do not.
  EXPECT_EQ(c.control("Frame6").backColor, forms::kSystemButtonFace);
}

}  // namespace
}  // namespace vornal
