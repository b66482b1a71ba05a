// The operator's question of the strongest beam (F3): the answer names the strongest beam the display
// showed in the last seconds, its bearing and S/N as the readouts would give them, and the tracking's hold
// on it; the console is as it was.
#include <gtest/gtest.h>

#include <string>

#include "bearing/strongest_beam.h"
#include "console_fixture.h"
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
