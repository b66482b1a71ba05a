/*
 * Checks what a console holds at load, what its first clock tick sets, and how the selector window
 * opens it. Until that tick the time constant is 0 and the preset list has no choice; the tick
 * sets the constants, points beam 144 and gives the scroll bar the focus, once only. The elapsed
 * clock counts the same ticks. The last tests go through Application, whose waitCaptionShown and
 * loadTables hooks must be set before a console is opened.
 */
#include <gtest/gtest.h>

#include "app/application.h"
#include "case_names.h"
#include "console_fixture.h"

namespace vornal {
namespace {

using testing_support::LoadedConsole;
using enum ArrayConfiguration;

struct Startup {
  ArrayConfiguration configuration;
  float rcSeconds, videoGain, fzLevel;
  // Compared exactly, so the table needs the same seven decimals as the console. The distance from
  // 1 halves as rcSeconds doubles: 0.0014286 at 0.05 and 0.0007143 at 0.1.
  double integrationFactor;
  const char* comboEntry;
  const char* rcCaption;
  int scrollAtLoad;
};

void PrintTo(const Startup& c, std::ostream* os) {
  *os << nameOf(c.configuration);
}

class StartupValues : public testing::TestWithParam<Startup> {};

TEST_P(StartupValues, AfterTheFirstClockTick) {
  const Startup& e = GetParam();
  LoadedConsole c(e.configuration);
  EXPECT_EQ(c.control("HScroll1").value, e.scrollAtLoad);
  EXPECT_EQ(c.control("Label6").caption, "");
  EXPECT_EQ(c.control("Combo2").listIndex, -1);
  EXPECT_EQ(c.state().rcSeconds, 0.0f);
  // This processing tick runs with rcSeconds still 0, and it must not keep the clock tick after it
  // from setting the values below.
  c.ticks(1);
  c.clocks(1);
  EXPECT_EQ(c.state().rcSeconds, e.rcSeconds);
  EXPECT_EQ(c.state().videoGain, e.videoGain);
  EXPECT_EQ(c.state().fzLevel, e.fzLevel);
  EXPECT_EQ(c.state().integrationFactor, e.integrationFactor);
  EXPECT_EQ(c.state().pointedBeam, 144);
  EXPECT_EQ(c.control("HScroll1").value, 144);
  EXPECT_EQ(c.control("Combo2").text(), e.comboEntry);
  EXPECT_EQ(c.control("Label3").caption, e.rcCaption);
  EXPECT_EQ(c.control("Label6").caption, "   0'");
  EXPECT_EQ(c.control("Command14").backColor, forms::kCyan);
  EXPECT_EQ(c.control("Frame6").backColor, forms::kCyan);
  EXPECT_EQ(c->form.focus(), &c.control("HScroll1"));
}

// The blank after 0,05 and its absence after 0,1 belong to the captions, which are compared whole.
INSTANTIATE_TEST_SUITE_P(
    Configurations, StartupValues,
    testing::Values(Startup{conformal, 0.05f, 750, 1200, 0.9985714, "RC=0,05", "  0,05 ", 72},
                    Startup{circular, 0.1f, 1500, 2500, 0.9992857, "RC=0,1", "  0,1", 0},
                    Startup{illumination, 0.05f, 750, 1200, 0.9985714, "RC=0,05", "  0,05 ", 72}),
    testing_support::PrintedName());

TEST(Startup, RunsOnlyAtTheFirstClockTick) {
  LoadedConsole c(conformal);
  c.clocks(1);
  // Not a start-up value: if start-up ran again during the 200 ticks, the gain would go back to
  // 750.
  c.state().videoGain = 123;
  c.clocks(200);
  EXPECT_EQ(c.state().videoGain, 123.0f);
}

// Minute k is shown from the 60 k-th clock tick on; the red background from minute 60.
TEST(ElapsedClock, CountsWholeMinutes) {
  struct Mark {
    int tick;
    const char* caption;
    forms::Color back;
  };
  // Ticks on both sides of a change, such as 59 and 60 or 3599 and 3600, catch a count that is off
  // by one. They must rise, because one console is run forward by the differences: 1, 58, 1, 59
  // and so on.
  const Mark marks[] = {
      {1, "   0'", forms::kWhite},   {59, "   0'", forms::kWhite},  {60, "   1'", forms::kWhite},
      {119, "   1'", forms::kWhite}, {120, "   2'", forms::kWhite}, {3599, "   59'", forms::kWhite},
      {3600, "   60'", forms::kRed}, {3660, "   61'", forms::kRed}, {7200, "   120'", forms::kRed}};
  LoadedConsole c(circular);
  int done = 0;
  for (const Mark& m : marks) {
    c.clocks(m.tick - done);
    done = m.tick;
    EXPECT_EQ(c.control("Label6").caption, m.caption) << "tick " << m.tick;
    EXPECT_EQ(c.control("Label6").backColor, m.back) << "tick " << m.tick;
  }
}

TEST(Timer4, EmptiesBothRangeReadouts) {
  LoadedConsole c(conformal);
  forms::setCaption(c.control("Label7"), "  24,7");
  forms::setCaption(c.control("Label9"), "  24,7");
  Timer4_Timer(*c);
  EXPECT_EQ(c.control("Label7").caption, "");
  EXPECT_EQ(c.control("Label9").caption, "");
}

struct Selection {
  ArrayConfiguration configuration;
  const char* label;
  const char* waitCaption;
  const char* formName;
  const char* windowCaption;
};

void PrintTo(const Selection& c, std::ostream* os) {
  *os << nameOf(c.configuration);
}

class SelectorLabels : public testing::TestWithParam<Selection> {};

TEST_P(SelectorLabels, OpenTheirConsoleAndCloseTheSelector) {
  const Selection& e = GetParam();
  RandomSource random(1);
  Application app(random);
  EXPECT_EQ(app.windows(), "Form1");
  std::string captionsWhileLoading;
  // Runs while the click below is still being handled. It appends, so a second call would lengthen
  // the string and fail the comparison at the end.
  app.waitCaptionShown = [&] {
    for (const char* name : {"Label4", "Label6", "Label7"})
      captionsWhileLoading += app.selector.at(name).caption + "|";
  };
  forms::operatorClick(app.selector, app.selector.at(e.label));
  // An ASSERT, because the lines below dereference the console.
  ASSERT_NE(app.console, nullptr);
  EXPECT_EQ(app.windows(), e.formName);
  EXPECT_EQ(app.console->form.caption, e.windowCaption);
  EXPECT_EQ(app.console->profile.configuration, e.configuration);
  EXPECT_FALSE(app.console->state.coincidenceTable.empty());
  // For Label6 this is an empty entry, the wait caption and another empty entry: the two labels
  // not clicked must be blank meanwhile.
  std::string expected;
  for (const char* name : {"Label4", "Label6", "Label7"}) {
    expected += std::string(name) == e.label ? std::string(e.waitCaption) + "|" : "|";
  }
  EXPECT_EQ(captionsWhileLoading, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, SelectorLabels,
    testing::Values(Selection{circular, "Label4", "BASE CIRCOLARE >>ATTENDERE CARICA MATRICI", "Form3",
                              "PROGETTO VORNAL PER BASE CIRCOLARE "},
                    Selection{conformal, "Label6", "BASE CONFORME >>ATTENDERE CARICA MATRICI", "Form2",
                              "PROGETTO VORNAL PER BASE CONFORME "},
                    Selection{illumination, "Label7", "BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI",
                              "Form4", "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE "}),
    testing_support::PrintedName());

// A caller that has a configuration's tables already hands them to the console instead of a second build.
TEST(OpenConsole, TakesTheTablesFromTheLoaderWhenThereIsOne) {
  RandomSource random(1);
  Application built(random);
  openConsole(built, conformal);
  Application loaded(random);
  int loads = 0;
  loaded.loadTables = [&](Console& console) {
    ++loads;
    // Comparing addresses shows that consoles of one configuration share one profile object.
    EXPECT_EQ(&console.profile, &built.console->profile);
    EXPECT_TRUE(console.state.coincidenceTable.empty()) << "the tables were built all the same";
    console.state.coincidenceTable = built.console->state.coincidenceTable;
    console.state.bearingTable = built.console->state.bearingTable;
  };
  openConsole(loaded, conformal);
  ASSERT_NE(loaded.console, nullptr);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(loaded.console->state.coincidenceTable, built.console->state.coincidenceTable);
  EXPECT_EQ(loaded.windows(), "Form2");
}

}  // namespace
}  // namespace vornal
