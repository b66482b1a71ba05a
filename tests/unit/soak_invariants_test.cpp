/*
 * Tests the soak's invariant checker from both sides: a console in order must give no failure, and
 * a console with one thing broken must give the failure that names it. CheckedConsole brings a
 * console past start-up and notes the session facts that go with it; a Corruption row then spoils
 * the console or those facts, and SoakCorruption looks for the row's text in the result. No tick
 * may run between the spoiling and the check, or the console could overwrite the broken value. The
 * last test runs short sessions twice with one seed and compares them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "console_fixture.h"
#include "forms/operations.h"
#include "tests/soak/invariants.h"
#include "tests/soak/soak.h"

namespace vornal {
namespace {

using soak::SessionFacts;
using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// NaN compares false with any number, so a check that only asks whether a value is below or above
// its limits lets it through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A console past start-up, checked right after a processing tick, as the soak checks it.
struct CheckedConsole {
  explicit CheckedConsole(ArrayConfiguration configuration)
      : console(configuration), forms(soak::readoutFormsOf(configuration)) {
    // Start-up runs at the first clock tick, so the clock goes before the processing ticks.
    // clockTicks must agree with it, because the caption of Label6 is judged against that count.
    console.clocks(1);
    facts.clockTicks = 1;
    for (int i = 0; i < 3; ++i) {
      // Taken anew before each tick, so it ends as the beam pointed when the last tick began. The
      // BRQ readout is judged by this beam: BearingOutsideSector changes nothing else and must
      // fail.
      facts.beamBeforeTick = console.state().pointedBeam;
      console.ticks(1);
    }
    // Set by hand, since this struct drives the console itself. justTicked stays true only as long
    // as nothing but a corruption follows the last tick.
    facts.ticked = true;
    facts.justTicked = true;
  }
  // Gives one failure per line, and an empty string when the invariants hold. The check runs at
  // the call, so a test can change console or facts first.
  std::string failures() const {
    std::string all;
    for (const std::string& f : soak::checkInvariants(*console.console, facts, forms))
      all += f + "\n";
    return all;
  }

  LoadedConsole console;
  soak::ReadoutForms forms;
  SessionFacts facts;
};

// The first check has default facts, for a console that is loaded but has had no tick. The table
// below leans on this test: only when an untouched console gives no failure can a row's failure be
// put down to its corruption.
TEST(SoakInvariants, HoldForEveryConsoleAtLoadAndAfterStartUp) {
  for (ArrayConfiguration configuration : kConfigurations) {
    LoadedConsole fresh(configuration);
    EXPECT_EQ(soak::checkInvariants(*fresh.console, {}, soak::readoutFormsOf(configuration)).size(), 0u)
        << nameOf(configuration);
    EXPECT_EQ(CheckedConsole(configuration).failures(), "") << nameOf(configuration);
  }
}

// One row of the table. The name becomes part of the test's name, where GoogleTest needs it unique
// and made of letters, digits and underscores.
struct Corruption {
  const char* name;
  ArrayConfiguration configuration;
  // Gets the facts as well, since a readout can also disagree with what the session remembers.
  std::function<void(Console&, SessionFacts&)> corrupt;
  const char* reported;  // a part of the failure that names what is wrong
};

// Changes the caption alone. The state behind the readout stays as it was, which is how
// SnrNotTheValue gets a caption and a value that disagree.
void setLabel(Console& c, const char* label, const char* caption) {
  forms::setCaption(c.form.at(label), caption);
}

// GoogleTest finds this function through the type of its argument and prints the row's name
// instead of its raw bytes.
void PrintTo(const Corruption& c, std::ostream* os) {
  *os << c.name;
}

class SoakCorruption : public testing::TestWithParam<Corruption> {};

TEST_P(SoakCorruption, IsReported) {
  const Corruption& k = GetParam();
  CheckedConsole checked(k.configuration);
  k.corrupt(*checked.console.console, checked.facts);
  const std::string failures = checked.failures();
  // Looks for a part only, as one corruption may break several invariants at once.
  EXPECT_NE(failures.find(k.reported), std::string::npos) << "reported: " << failures;
}

// Several values lie just past a limit, so that a limit off by one shows: pointedBeam 95 against
// 96..192, or 273 against 16..272. Several captions differ from a valid one by a single blank,
// sign or decimal, because the readouts are judged by their exact form.
const Corruption kCorruptions[] = {
    // Levels, numbers, pointing.
    {"NanLevel", conformal, [](Console& c, SessionFacts&) { c.state.displayLevel[17] = kNaN; },
     "displayLevel[17]"},
    {"LevelAboveRange", illumination, [](Console& c, SessionFacts&) { c.state.displayLevel[288] = 3.17f; },
     "displayLevel[288] is 3.17"},
    {"LevelBelowRange", circular, [](Console& c, SessionFacts&) { c.state.displayLevel[0] = 0.96f; },
     "displayLevel[0]"},
    {"UnusedEntryNotFinite", conformal, [](Console& c, SessionFacts&) { c.state.beamOutput[300] = kInf; },
     "beamOutput[300] is inf"},
    {"InterpolationSum", circular, [](Console& c, SessionFacts&) { c.state.interpolatedOutput[5] = -kInf; },
     "interpolatedOutput[5]"},
    {"Accumulator", illumination, [](Console& c, SessionFacts&) { c.state.beamAccumulator[20] = kNaN; },
     "beamAccumulator[20]"},
    {"IntegrationFactor", conformal,
     [](Console& c, SessionFacts&) { c.state.integrationFactor = std::numeric_limits<double>::quiet_NaN(); },
     "integrationFactor is nan"},
    {"TimeConstantNoPreset", conformal, [](Console& c, SessionFacts&) { c.state.rcSeconds = 0.3f; },
     "no preset's pair"},
    {"VideoGainZero", conformal, [](Console& c, SessionFacts&) { c.state.videoGain = 0; }, "videoGain is 0"},
    {"VideoGainInfinite", circular, [](Console& c, SessionFacts&) { c.state.videoGain = kInf; },
     "videoGain is inf"},
    {"FzNaN", conformal, [](Console& c, SessionFacts&) { c.state.fzLevel = kNaN; }, "fzLevel is nan"},
    {"FzNegative", conformal, [](Console& c, SessionFacts&) { c.state.fzLevel = -1; }, "fzLevel is -1"},
    {"SnrNaN", illumination, [](Console& c, SessionFacts&) { c.state.snrDb = kNaN; }, "snrDb is nan"},
    {"SnrBelowFloor", conformal, [](Console& c, SessionFacts&) { c.state.snrDb = -26; }, "snrDb is -26"},
    {"TargetPosition", circular,
     [](Console& c, SessionFacts&) { c.state.simTargetPosition = std::numeric_limits<double>::infinity(); },
     "simTargetPosition is inf"},
    {"FadeClock", conformal,
     [](Console& c, SessionFacts&) { c.state.simFadeClock = std::numeric_limits<double>::quiet_NaN(); },
     "simFadeClock is nan"},
    {"AudioStep", conformal, [](Console& c, SessionFacts&) { c.state.audioStep = kNaN; }, "audioStep is nan"},
    {"SimTickCount", conformal, [](Console& c, SessionFacts&) { c.state.simTickCount = 4001; },
     "simTickCount"},
    {"PointedBelowSector", conformal, [](Console& c, SessionFacts&) { c.state.pointedBeam = 95; },
     "pointedBeam is 95, outside 96..192"},
    {"PointedAboveLimit", illumination, [](Console& c, SessionFacts&) { c.state.pointedBeam = 273; },
     "pointedBeam is 273, outside 16..272"},
    {"PointedOffDisplay", circular, [](Console& c, SessionFacts&) { c.state.pointedBeam = 289; },
     "pointedBeam is 289"},
    {"ScrollOutOfRange", circular, [](Console& c, SessionFacts&) { c.form.at("HScroll1").value = 289; },
     "HScroll1.Value is 289"},
    {"ScrollStep", conformal, [](Console& c, SessionFacts&) { c.form.at("HScroll1").smallChange = 2; },
     "HScroll1.SmallChange is 2"},
    {"Clock", conformal, [](Console& c, SessionFacts&) { c.state.clockMinutes = 1; }, "clock 1 min"},

    // The display.
    {"LineMissing", conformal, [](Console& c, SessionFacts&) { c.form.surface.lines.pop_back(); },
     "drew 577 lines, not 578"},
    {"IlluminationLineCount", illumination,
     [](Console& c, SessionFacts&) { c.form.surface.lines.push_back(c.form.surface.lines.back()); },
     "drew 515 lines, not 514"},
    {"LineNotFinite", circular, [](Console& c, SessionFacts&) { c.form.surface.lines[10].y1 = kNaN; },
     "surface[10]"},
    {"LineOffDisplay", conformal, [](Console& c, SessionFacts&) { c.form.surface.lines[0].x2 = 20000; },
     "surface[0]"},

    // S/N readout.
    {"SnrOneBlank", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label1", " 12"); },
     "Label1.Caption \" 12\" is no S/N readout"},
    {"SnrSignOnly", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label1", "  +"); }, "Label1"},
    {"SnrOtherConsolesCaption", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label1", " nullo"); },
     "Label1.Caption \" nullo\""},
    {"SnrNotTheValue", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label1", "  +12"); },
     "does not show snrDb"},
    {"SnrPositiveWithoutPlus", circular,
     [](Console& c, SessionFacts&) {
       // The value fits the digits of the caption, 5.5 being shown as 5, so only the plus sign is
       // missing. The text looked for is the caption that the checker expected.
       c.state.snrDb = 5.5f;
       setLabel(c, "Label1", "  5");
     },
     "(\"  +5\")"},
    {"InterpolatingCaptionMissing", illumination,
     [](Console& c, SessionFacts&) { c.form.at("Check2").value = 1; }, "while interpolating"},
    {"SimulatedReadoutForm", conformal, [](Console& c, SessionFacts&) { c.form.at("Check4").value = 1; },
     "no simulated S/N readout"},
    {"PresetListLeftEnabled", circular,
     [](Console& c, SessionFacts&) {
       // No processing tick follows the switch, so Combo2 is still enabled. The caption gets the
       // simulated form because the old one would be a failure too, as SimulatedReadoutForm shows.
       c.form.at("Check4").value = 1;
       setLabel(c, "Label1", "   -25");
     },
     "Combo2 is enabled after a tick with \"&Simul.\" on"},

    // BRQ readout.
    {"BearingTwoBlanks", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label5", "  300"); },
     "Label5.Caption \"  300\" is no BRQ readout"},
    {"BearingThreeDecimals", illumination,
     [](Console& c, SessionFacts&) { setLabel(c, "Label5", "   84,375"); }, "Label5"},
    {"MarkWithBlank", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label5", " <<<>>> "); },
     "Label5"},
    {"MarkInCircular", circular, [](Console& c, SessionFacts&) { setLabel(c, "Label5", " <<<>>>"); },
     "Label5"},
    {"CircularTextOneDecimal", circular, [](Console& c, SessionFacts&) { setLabel(c, "Label5", "  180,5"); },
     "Label5"},
    {"LoadCaptionAfterTicks", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label5", "  0"); },
     "Label5"},
    {"MarkInsideSector", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label5", " <<<>>>"); },
     "which has a bearing"},
    {"BearingOutsideSector", illumination, [](Console&, SessionFacts& facts) { facts.beamBeforeTick = 40; },
     "which lies outside the sector"},

    // RC readout.
    {"RcUnknown", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label3", "  0,3"); }, "Label3"},
    {"RcCircularRestoreInConformal", conformal,
     [](Console& c, SessionFacts&) { setLabel(c, "Label3", "  0,1 "); }, "Label3.Caption \"  0,1 \""},
    {"RcBlanksLost", circular, [](Console& c, SessionFacts&) { setLabel(c, "Label3", "0,1"); }, "Label3"},

    // Range readouts.
    {"EstimateBlankLost", conformal,
     [](Console& c, SessionFacts&) {
       // The blank after .5 is what this caption lacks. Label9 is filled with a valid range, since
       // a single empty readout is a failure of its own, as OnlyOneCleared shows.
       setLabel(c, "Label7", "  <.5");
       setLabel(c, "Label9", "  24,7");
     },
     "Label7.Caption \"  <.5\" is no estimated range"},
    {"PredictionShort", conformal,
     [](Console& c, SessionFacts&) {
       // The reverse of the row above: here the blank after .5 is what makes the predicted range
       // wrong.
       setLabel(c, "Label7", "  24,7");
       setLabel(c, "Label9", "  <.5 ");
     },
     "Label9.Caption \"  <.5 \" is no predicted range"},
    {"EstimateEmptyRange", conformal,
     [](Console& c, SessionFacts&) {
       // Both labels have the leading blanks without a number, so they agree with each other and
       // the failure must come from the form.
       setLabel(c, "Label7", "  ");
       setLabel(c, "Label9", "  ");
     },
     "Label7.Caption \"  \""},
    {"RangeTooLong", illumination,
     [](Console& c, SessionFacts&) {
       setLabel(c, "Label7", "  24,71");
       setLabel(c, "Label9", "  24,7");
     },
     "Label7"},
    {"OnlyOneCleared", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label9", "  24,7"); },
     "not written together"},
    {"EstimateBeyondPrediction", circular,
     [](Console& c, SessionFacts&) {
       // Both captions are well formed and one tenth apart, so only the comparison of the two
       // ranges can report them.
       setLabel(c, "Label7", "  36,9");
       setLabel(c, "Label9", "  36,8");
     },
     "exceeds"},

    // Clock readout.
    {"ClockAhead", conformal, [](Console& c, SessionFacts&) { setLabel(c, "Label6", "   1'"); },
     "Label6.Caption \"   1'\" after 1 clock ticks"},
    {"ClockWithoutApostrophe", circular, [](Console& c, SessionFacts&) { setLabel(c, "Label6", "   0"); },
     "Label6"},
    {"ClockRedEarly", conformal,
     [](Console& c, SessionFacts&) { forms::setBackColor(c.form.at("Label6"), forms::kRed); },
     "Label6.BackColor is red"},
};

INSTANTIATE_TEST_SUITE_P(Table, SoakCorruption, testing::ValuesIn(kCorruptions),
                         [](const testing::TestParamInfo<Corruption>& info) { return info.param.name; });

// The same seed replays the same session; a short one passes in every configuration.
TEST(Soak, ShortSessionsPassAndReplay) {
  for (ArrayConfiguration configuration : kConfigurations) {
    soak::SoakReport first, second;
    EXPECT_TRUE(soak::runSoak(configuration, 7, 200, first)) << first.failure;
    // Same seed and length as the first run. State left over from the first session, or a random
    // draw from outside the seed, could show as a difference in actions or steps.
    soak::runSoak(configuration, 7, 200, second);
    EXPECT_EQ(first.ticks, 200);
    // 200 / 17.5 is 11.4, and only whole clock ticks count.
    EXPECT_EQ(first.clockTicks, 11);  // one per 17.5 ticks
    EXPECT_EQ(first.actions, second.actions);
    EXPECT_EQ(first.steps, second.steps);
  }
}

}  // namespace
}  // namespace vornal
