// The operator's question of the strongest beam (F3): the answer names the strongest beam the display
// showed in the last seconds, its bearing and S/N as the readouts would give them, and the tracking's hold
// on it; the console is as it was.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "bearing/strongest_beam.h"
#include "console_fixture.h"
#include "model/display_beams.h"
#include "model/sampling_rate.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// Every beam weak but one: the tick's sighting is of that beam.
void sight(LoadedConsole& c, int beam, float level) {
  c.state().displayLevel.fill(3.0f);
  c.state().displayLevel[beam] = level;
  watchStrongestBeam(*c);
}

std::string answer(LoadedConsole& c) {
  forms::operatorAnnounceRequest(c->form);
  return c->strongest.report;
}

struct Holding {
  const char* name;
  bool tracking;
  int pointed;
  const char* says;
};

void PrintTo(const Holding& c, std::ostream* os) {
  *os << c.name;
}

class StrongestBeamAnswer : public testing::TestWithParam<Holding> {};

TEST_P(StrongestBeamAnswer, NamesTheStrongestOfTheLastSecondsAndTheTrackingsHold) {
  const Holding& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(2);
  c.state().pointedBeam = static_cast<std::int16_t>(e.pointed);
  c.control("Check1").value = e.tracking ? 1 : 0;
  c->strongest.recent.clear();
  sight(c, 150, 1.0f);  // the strongest, a second ago
  for (int i = 0; i < 17; ++i)
    sight(c, 160, 1.5f);
  const std::string said = answer(c);
  EXPECT_EQ(said.find("Fascio più forte negli ultimi 3 secondi: 150, rilevamento 7,5 gradi, S/N "), 0u)
      << said;
  EXPECT_NE(said.find(e.says), std::string::npos) << said;
  // The display's description tells it too, after the pointed beam.
  EXPECT_NE(c->form.surfaceDescription.find(said), std::string::npos) << c->form.surfaceDescription;
}

INSTANTIATE_TEST_SUITE_P(Tracking, StrongestBeamAnswer,
                         testing::Values(Holding{"held", true, 150, "; l'inseguimento automatico lo tiene"},
                                         Holding{"elsewhere", true, 160,
                                                 "; l'inseguimento automatico tiene il fascio 160"},
                                         Holding{"off", false, 150, "; inseguimento automatico escluso"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A beam strong only longer ago than the watch's seconds is forgotten.
TEST(StrongestBeamWatch, ForgetsWhatIsOlderThanItsSeconds) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(1);
  c->strongest.recent.clear();
  sight(c, 150, 1.0f);
  const int watched = static_cast<int>(kStrongestWatchSeconds * kSamplesPerSecond / kSamplesPerTick) + 1;
  for (int i = 0; i < watched; ++i)
    sight(c, 170, 1.5f);
  EXPECT_NE(answer(c).find(": 170, "), std::string::npos) << c->strongest.report;
}

// Its S/N is the one the S/N readout shows for that beam on the same tick.
TEST(StrongestBeamWatch, SnrAsTheReadoutGivesIt) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(3);
  c->strongest.recent.clear();
  sight(c, c.state().pointedBeam, 0.5f);
  const std::string readout = c.control("Label1").caption;
  const std::string shown = readout.substr(readout.find_first_not_of(' '));
  EXPECT_NE(answer(c).find(", S/N " + shown + " dB;"), std::string::npos)
      << c->strongest.report << " / " << readout;
}

TEST(StrongestBeamWatch, NoSnrWhileTheDisplayShowsTheInterpolatedCurve) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.click("Check2");
  c.ticks(2);
  EXPECT_NE(answer(c).find(", S/N non misurato con Simul. o Interp."), std::string::npos)
      << c->strongest.report;
}

// The answer speaks of the watch's last seconds: it stays in the display's description and in what the
// window says while those seconds last, then goes, unsaid; each question is said anew, the same answer too.
struct Lifetime {
  const char* name;
  double secondsLater;
  bool stillTold;
};

void PrintTo(const Lifetime& c, std::ostream* os) {
  *os << c.name;
}

class StrongestBeamAnswerLifetime : public testing::TestWithParam<Lifetime> {};

TEST_P(StrongestBeamAnswerLifetime, GoesOnceItsSecondsHavePassed) {
  const Lifetime& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(2);
  const std::string said = answer(c);
  const unsigned announced = c->form.announcements;
  EXPECT_EQ(c->form.announcement, said);
  c.ticks(static_cast<int>(e.secondsLater * kSamplesPerSecond / kSamplesPerTick));
  EXPECT_EQ(c->form.surfaceDescription.find(said) != std::string::npos, e.stillTold)
      << c->form.surfaceDescription;
  EXPECT_EQ(c->form.announcement.empty(), !e.stillTold) << c->form.announcement;
  EXPECT_TRUE(c->form.surfaceDescription.starts_with("Fascio puntato ")) << c->form.surfaceDescription;
  EXPECT_EQ(c->form.announcements, announced) << "a stale answer is dropped, not said";
}

INSTANTIATE_TEST_SUITE_P(After, StrongestBeamAnswerLifetime,
                         testing::Values(Lifetime{"a_second", 1, true},
                                         Lifetime{"just_within", kStrongestWatchSeconds - 0.1, true},
                                         Lifetime{"past_its_seconds", kStrongestWatchSeconds + 0.2, false},
                                         Lifetime{"half_a_minute", 32, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StrongestBeamAnswerLifetime, TheSameQuestionAgainIsSaidAgain) {
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(2);
  const std::string first = answer(c);
  const unsigned announced = c->form.announcements;
  EXPECT_EQ(answer(c), first);
  EXPECT_EQ(c->form.announcements, announced + 1);
  EXPECT_EQ(c->form.announcement, first);
}

// Beams the display shows alike (at the floor's clamp, or between bars) are told apart by their raw output:
// the answer names the one that is stronger there, whatever its number.
struct Tie {
  const char* name;
  float level;
  float output150, output160;
  int named;
};

void PrintTo(const Tie& c, std::ostream* os) {
  *os << c.name;
}

class StrongestBeamTie : public testing::TestWithParam<Tie> {};

TEST_P(StrongestBeamTie, BrokenByTheRawOutput) {
  const Tie& e = GetParam();
  LoadedConsole c(conformal);
  c.clocks(1);
  c.ticks(2);
  c->strongest.recent.clear();
  c.state().displayLevel.fill(3.0f);
  c.state().beamOutput.fill(0.0f);
  c.state().displayLevel[150] = c.state().displayLevel[160] = e.level;
  c.state().beamOutput[150] = e.output150;
  c.state().beamOutput[160] = e.output160;
  watchStrongestBeam(*c);
  EXPECT_EQ(c->strongest.named, e.named);
  EXPECT_EQ(answer(c).find("Fascio più forte negli ultimi 3 secondi: " + std::to_string(e.named) + ", "), 0u)
      << c->strongest.report;
}

INSTANTIATE_TEST_SUITE_P(Levels, StrongestBeamTie,
                         testing::Values(Tie{"floor_higher_beam_stronger", kLevelFloor, 900, 1400, 160},
                                         Tie{"floor_lower_beam_stronger", kLevelFloor, 1400, 900, 150},
                                         Tie{"bar_higher_beam_stronger", 2.5f, -10, 20, 160},
                                         Tie{"bar_lower_beam_stronger", 2.5f, 20, -10, 150}),
                         [](const auto& info) { return std::string(info.param.name); });

// A display that shows every beam alike has no strongest beam: the answer says so and names none.
struct Flat {
  const char* name;
  float level;
};

void PrintTo(const Flat& c, std::ostream* os) {
  *os << c.name;
}

class FlatDisplay : public testing::TestWithParam<Flat> {};

TEST_P(FlatDisplay, NoBeamStandsOut) {
  for (ArrayConfiguration configuration : {conformal, circular, illumination}) {
    LoadedConsole c(configuration);
    c.clocks(1);
    c.ticks(2);
    c->strongest.recent.clear();
    for (int i = 0; i < 5; ++i) {
      c.state().displayLevel.fill(GetParam().level);
      watchStrongestBeam(*c);
    }
    EXPECT_EQ(c->strongest.named, -1) << nameOf(configuration);
    EXPECT_EQ(answer(c).find("Nessun fascio spicca negli ultimi 3 secondi"), 0u)
        << nameOf(configuration) << ": " << c->strongest.report;
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, FlatDisplay,
                         testing::Values(Flat{"no_bar", kNoBarLevel}, Flat{"floor", kLevelFloor},
                                         Flat{"bar", 2.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The console on a real session's first seconds, its display without a bar: nothing stands out, where the
// answer used to name the lowest-numbered beam.
TEST(FlatDisplay, BeforeTheFirstSecond) {
  LoadedConsole c(illumination);
  c.ticks(10);
  EXPECT_EQ(c->strongest.named, -1);
  EXPECT_EQ(answer(c).find("Nessun fascio spicca"), 0u) << c->strongest.report;
}

// The answer never names a beam outside the sector, where BRQ shows no bearing, however strong it is there.
TEST(StrongestBeamWatch, OnlyBeamsWithABearing) {
  LoadedConsole c(illumination);
  c.clocks(1);
  c.ticks(2);
  c->strongest.recent.clear();
  c.state().displayLevel.fill(3.0f);
  c.state().displayLevel[60] = kLevelFloor;  // reached by the pointing, outside the sector
  c.state().displayLevel[230] = kLevelFloor;
  c.state().displayLevel[180] = 2.0f;
  watchStrongestBeam(*c);
  EXPECT_EQ(c->strongest.named, 180);
  const std::string said = answer(c);
  EXPECT_EQ(said.find("Fascio più forte negli ultimi 3 secondi: 180, rilevamento "), 0u) << said;
  EXPECT_EQ(said.find("fuori settore"), std::string::npos) << said;
}

// Asking changes nothing the console's procedures read: the next ticks run as they would have.
TEST(StrongestBeamWatch, AskingLeavesTheConsoleAsItWas) {
  LoadedConsole asked(illumination, 5), not_asked(illumination, 5);
  for (LoadedConsole* c : {&asked, &not_asked}) {
    c->clocks(1);
    c->ticks(20);
  }
  answer(asked);
  for (LoadedConsole* c : {&asked, &not_asked})
    c->ticks(5);
  EXPECT_EQ(asked.state().displayLevel, not_asked.state().displayLevel);
  EXPECT_EQ(asked.state().pointedBeam, not_asked.state().pointedBeam);
  EXPECT_EQ(asked.state().snrDb, not_asked.state().snrDb);
  for (const auto& control : asked->form.controls()) {
    const forms::Control& other = not_asked->form.at(control->name);
    EXPECT_EQ(control->caption, other.caption) << control->name;
    EXPECT_EQ(control->value, other.value) << control->name;
    EXPECT_EQ(control->smallChange, other.smallChange) << control->name;
    EXPECT_EQ(control->backColor, other.backColor) << control->name;
  }
  EXPECT_EQ(asked->form.focus()->name, not_asked->form.focus()->name);
}

}  // namespace
}  // namespace vornal
