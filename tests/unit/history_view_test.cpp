// What the history's window shows besides its picture: the title, the bearing captions over their beams,
// the time axis's words, and the description that names the span shown and the strongest beam of the last
// minute with its bearing.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "app/history_view.h"
#include "case_names.h"
#include "console_fixture.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

// Checks the words around the history's picture against the exact Italian text, for the three
// consoles where they differ. Title and captions come from the profile alone; the description, the
// readout and the picture's texts also take a loaded console. The histories are filled by hand,
// mostly with equal weak rows in which a few beams are made stronger, a lower level being the
// stronger one. Times follow from the tick count at 800 / 14 000 s a tick, so the expected strings
// can be worked out from the number of rows recorded.
struct Titled {
  ArrayConfiguration configuration;
  const char* title;
  // Goes with beams by index: caption i stands over beam i.
  std::vector<std::string> captions;
  std::vector<double> beams;
};

void PrintTo(const Titled& t, std::ostream* os) {
  *os << nameOf(t.configuration);
}

class HistoryTitleAndScale : public testing::TestWithParam<Titled> {};

TEST_P(HistoryTitleAndScale, TakeTheConsolesCaptionAndItsBearingScale) {
  const Titled& e = GetParam();
  const ConfigurationProfile& profile = profileOf(e.configuration);
  EXPECT_EQ(historyWindowTitle(profile), e.title);
  const std::vector<HistoryScaleCaption> captions = historyScaleCaptions(profile);
  // Has to stop the test on a mismatch, as the loop indexes the expected lists by the number of
  // captions returned.
  ASSERT_EQ(captions.size(), e.captions.size());
  for (std::size_t i = 0; i < captions.size(); ++i) {
    EXPECT_EQ(captions[i].text, e.captions[i]);
    EXPECT_NEAR(captions[i].beam, e.beams[i], 0.001) << captions[i].text;
  }
}

// Bearing 0° lies at 144.466 on all three consoles, so caption positions are fractions of a beam
// and must not be rounded to whole ones.
INSTANTIATE_TEST_SUITE_P(Configurations, HistoryTitleAndScale,
                         testing::Values(Titled{conformal,
                                                "Storia dei rilevamenti - BASE CONFORME",
                                                {"300°", "0°", "60°"},
                                                {96, 144.466, 192}},
                                         Titled{circular,
                                                "Storia dei rilevamenti - BASE CIRCOLARE",
                                                {"270°", "0°", "90°"},
                                                {71.726, 144.466, 216.658}},
                                         Titled{illumination,
                                                "Storia dei rilevamenti - BASE D' ILLUMINAZIONE",
                                                {"200°", "275°", "0°", "85°", "160°"},
                                                {30.356, 84, 144.466, 204.932, 258.575}}),
                         testing_support::PrintedName());

struct Clock {
  const char* name;
  double seconds;
  const char* text;
};

void PrintTo(const Clock& c, std::ostream* os) {
  *os << c.name;
}

class HistoryTimeAxis : public testing::TestWithParam<Clock> {};

TEST_P(HistoryTimeAxis, WritesMinutesAndSeconds) {
  EXPECT_EQ(minutesSeconds(GetParam().seconds), GetParam().text);
}

// The seconds are rounded before they are split into minutes: 59.6 becomes 60 and then 1:00, where
// splitting first would give 0:60. Only the seconds are padded to two digits.
INSTANTIATE_TEST_SUITE_P(Seconds, HistoryTimeAxis,
                         testing::Values(Clock{"now", 0, "0:00"}, Clock{"under_a_second", 0.4, "0:00"},
                                         Clock{"rounded_down", 59.4, "0:59"},
                                         Clock{"rounded_up", 59.6, "1:00"},
                                         Clock{"past_a_minute", 75.4, "1:15"},
                                         Clock{"half_an_hour", 1800, "30:00"}),
                         testing_support::PrintedName());

// A history whose rows are all weak but where the given beams are stronger.
std::array<float, history::kHistoryBeams> weakRow() {
  std::array<float, history::kHistoryBeams> levels{};
  levels.fill(3.0f);
  return levels;
}

TEST(HistoryStrongestBeam, IsTheStrongestOfTheLastMinuteWithinThePointingsReach) {
  const ConfigurationProfile& profile = profileOf(conformal);
  history::BeamHistory h(4000);
  // With no rows there is no strongest beam, and -1 says so.
  EXPECT_EQ(strongestRecentBeam(profile, h), -1);
  auto row = weakRow();
  row[100] = 0.97f;  // the strongest of all, but more than a minute ago
  h.record(row);
  // A full minute of rows goes on top of the first one, so that it falls just outside the span
  // searched.
  for (std::size_t i = 0; i < historyTicksOfMinute(); ++i) {
    row = weakRow();
    row[150] = 1.5f;
    row[40] = 0.97f;  // outside the conformal pointing's reach (96..192)
    // A single tick at 1.2 has to beat beam 150, which holds 1.5 throughout: the strongest moment
    // counts, not the average.
    if (i == 10) row[120] = 1.2f;
    h.record(row);
  }
  EXPECT_EQ(strongestRecentBeam(profile, h), 120);
}

TEST(HistoryDescription, NamesTheSpanShownAndTheStrongestBeamWithItsBearing) {
  LoadedConsole c(conformal);
  c.ticks(2);
  history::BeamHistory h(4000);
  for (int i = 0; i < 400; ++i) {
    auto row = weakRow();
    row[150] = 1.1f;
    h.record(row);
  }
  // From the newest row, 175 rows: 175 * 800 / 14 000 is 10 s, hence 0:10.
  const std::string text = historyDescription(*c, h, 0, 175);
  EXPECT_EQ(
      text,
      "Storia dei rilevamenti: mostra da 0:00 a 0:10 prima di adesso, 175 tick di 400 conservati; fascio "
      "più forte dell'ultimo minuto: 150, rilevamento 7,5 gradi");
  // Scrolled back past what is stored, the span ends at the oldest row.
  EXPECT_NE(historyDescription(*c, h, 350, 175).find("da 0:20 a 0:23 prima di adesso, 50 tick di 400"),
            std::string::npos);
  // An empty history gets a sentence of its own, with neither span nor beam.
  EXPECT_EQ(historyDescription(*c, history::BeamHistory(10), 0, 175),
            "Storia dei rilevamenti: nessun tick ancora");
}

struct ReadoutCase {
  const char* name;
  int beam;
  double seconds;
  // Chooses the words after the time: before now, or since the console opened.
  bool beforeNow;
  std::uint8_t code;
  const char* text;
};

void PrintTo(const ReadoutCase& c, std::ostream* os) {
  *os << c.name;
}

class HistoryReadoutTest : public testing::TestWithParam<ReadoutCase> {};

TEST_P(HistoryReadoutTest, SaysTheBeamItsBearingTheTimeAndTheLevel) {
  const ReadoutCase& c = GetParam();
  LoadedConsole console(conformal);
  EXPECT_EQ(historyReadout(*console, c.beam, c.seconds, c.beforeNow, c.code), c.text);
}

// The level is 0.97 plus a hundredth for each code: 55 gives 1,52 and 219 gives 3,16. Beam 20 lies
// below the conformal reach of 96 to 192, so "fuori settore" takes the place of a bearing. 133.4 s
// is rounded to 2:13.
INSTANTIATE_TEST_SUITE_P(
    Readouts, HistoryReadoutTest,
    testing::Values(ReadoutCase{"in_the_sector_clock", 150, 133.4, false, 55,
                                "fascio 150, rilevamento 7,5 gradi; 2:13 dall'apertura; livello 1,52"},
                    ReadoutCase{"before_now_strongest", 150, 5, true, 0,
                                "fascio 150, rilevamento 7,5 gradi; 0:05 prima di adesso; livello 0,97"},
                    ReadoutCase{"outside_the_sector_weakest", 20, 0, false, 219,
                                "fascio 20, fuori settore; 0:00 dall'apertura; livello 3,16"}),
    [](const testing::TestParamInfo<ReadoutCase>& info) { return std::string(info.param.name); });

TEST(HistoryPictureTexts, NameTheConsoleTheOldestRowsStartAndTheTicksARow) {
  LoadedConsole c(circular);
  history::BeamHistory h(3);
  for (int i = 0; i < 40; ++i)
    h.record(weakRow());
  // Rows 38..40 kept: tick 38 started 37 ticks of 800 / 14 000 s after the console opened.
  const std::vector<history::PngText> texts = historyPictureTexts(*c, h, 5);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].keyword, "Console");
  EXPECT_EQ(texts[0].text, std::string(profileOf(circular).selectorCaption));
  EXPECT_EQ(texts[1].keyword, "Inizio");
  // This is the start of the oldest tick kept, 37 * 800 / 14 000 = 2.114 s, whereas secondsOf
  // counts the tick itself and would give 38 ticks, 2.171 s.
  EXPECT_EQ(texts[1].text, "tick 38, 2,114 s dall'apertura della console");
  EXPECT_EQ(texts[2].keyword, "Tick per riga");
  EXPECT_EQ(texts[2].text, "5");
}

}  // namespace
}  // namespace vornal
