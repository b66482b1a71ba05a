// A scenario file read for the window's replay, without a window: the files it refuses name their first line
// the window cannot play, a recording's lines are kept in order, and the steps it makes of them bring a
// console to the same state as the runner playing the same file.
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "desktop/replay_script.h"
#include "desktop/session_recorder.h"
#include "model/console.h"
#include "model/random_source.h"
#include "tests/unit/case_names.h"
#include "tools/script/interpreter.h"

namespace vornal::desktop {
namespace {

using script::parseReplayScript;
using script::ReplayRead;
using script::ReplayScript;

// One refused input for either stage, parsing or making steps. The suites compare the whole
// message, so a change of wording in the parser or the step maker has to be made in these tables
// too.
struct Refusal {
  const char* name;
  const char* content;
  const char* problem;
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case by its
// name instead of its raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedFile : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedFile, NamesItsFirstLineThatCannotBePlayed) {
  const ReplayRead read = parseReplayScript("drill.vs", GetParam().content);
  // A refusal gives no script at all, not the lines read up to the bad one.
  EXPECT_FALSE(read.script);
  EXPECT_EQ(read.problem, GetParam().problem);
}

const Refusal kRefusals[] = {
    {"a state set behind the operator's back", "open circular\ntick\nset state.videoGain 2\nclick Check1\n",
     "drill.vs:3: set state.videoGain 2: the window plays an operator's session, and set is not an "
     "operator's: "
     "only seed, open, tick, clock, minute, the operator's actions, expect and maxticks"},
    {"queued draws", "seed 4\ndraws 0.5\nopen circular\n",
     "drill.vs:2: draws 0.5: the window plays an operator's session, and draws is not an operator's: only "
     "seed, open, tick, clock, minute, the operator's actions, expect and maxticks"},
    {"a print", "open conformal\r\nprint state.snrDb\r\n",
     "drill.vs:2: print state.snrDb: the window plays an operator's session, and print is not an operator's: "
     "only seed, open, tick, clock, minute, the operator's actions, expect and maxticks"},
    {"an action before open", "# a drill\nclick Check1\nopen circular\n",
     "drill.vs:2: click Check1: comes before open: no console is open yet"},
    {"a tick before open", "tick 3\nopen circular\n",
     "drill.vs:1: tick 3: comes before open: no console is open yet"},
    {"a seed after open", "open circular\nseed 3\n", "drill.vs:2: seed 3: seed comes before open"},
    {"a second console", "open circular\nopen conformal\n",
     "drill.vs:2: open conformal: a replay opens one console"},
    {"an unknown configuration", "open square\n",
     "drill.vs:1: open square: unknown configuration (conformal, circular or illumination)"},
    {"an unknown command", "open circular\npress Check1\n",
     "drill.vs:2: press Check1: unknown command press"},
    {"a command short of words", "open circular\nscroll HScroll1\n",
     "drill.vs:2: scroll HScroll1: usage: scroll NAME N"},
    {"a count that is no number", "open circular\ntick many\n",
     "drill.vs:2: tick many: tick: \"many\" is not a whole number"},
    {"an unclosed text", "open circular\nselect Combo1 \"10\n",
     "drill.vs:2: select Combo1 \"10: text opened at column 15 has no closing quote"},
    {"no console named", "seed 1\n# nothing else\n",
     "drill.vs: no open line: the file names no console to replay (open conformal|circular|illumination)"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, testing::ValuesIn(kRefusals), testing_support::PrintedName());

TEST(ReplayScript, KeepsARecordingsPlayableLinesInOrder) {
  // The first line starts with a UTF-8 byte order mark, which must be passed over for the # behind
  // it to be seen as a comment.
  const char* recording =
      "\xef\xbb\xbf# vornal 1.0.0 recording, 2026-12-25T12:00:00Z, screen 1920x1080\n"
      "seed 42\n"
      "maxticks 200000\n"
      "open illumination\n"
      "tick\n"
      "clicked Check1\n"
      "clock 2\n"
      "# the state at the close\n"
      "expect Check1.Value 1\n";
  const ReplayRead read = parseReplayScript("drill.vs", recording);
  // Ends the test here on a refusal, since the next line dereferences the script.
  ASSERT_TRUE(read.script) << read.problem;
  const ReplayScript& s = *read.script;
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.configuration, ArrayConfiguration::illumination);
  // Numbers are those of the file, counted from 1 with the comments included: comment 1, seed 2,
  // maxticks 3, open 4.
  EXPECT_EQ(s.openLine, 4);
  EXPECT_EQ(s.lineCount, 9);
  // Of nine lines only tick, clicked and clock are kept to play, numbered 5, 6 and 7. Seed and
  // open have fields of their own, and maxticks, expect and the comments are not among the lines.
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].number, 5);
  EXPECT_EQ(s.lines[1].text, "clicked Check1");
  EXPECT_EQ(s.lines[2].number, 7);
}

// The steps played on a console without a window: actions performed as FormWindow::act performs them,
// ticks run as the timers run them.
void playSteps(Console& console, const ReplaySteps& steps) {
  for (const ReplayStep& step : steps.steps) {
    // The action is resolved against the form just before it is performed, so it meets the state
    // that the earlier steps left.
    if (step.action) perform(console.form, resolved(console.form, *step.action));
    // With a count of 0 the timer is not touched, so a step that runs no ticks needs none.
    for (int i = 0; i < step.ticks; ++i)
      step.timer->onTimer();
  }
}

// Every operator's command in each of its forms, with ticks of each timer between; the last press on the
// pointing bar has Ctrl from the key 17 still down, which keeps the bar's large step to the end.
constexpr const char* kEveryForm =
    "seed 77\n"
    "open conformal\n"
    "tick 3\n"
    "clock\n"
    "focus Check1\n"
    "clicked Check1\n"
    "mousedown Command8\n"
    "mouseup Command8\n"
    "clicked Command8\n"
    "click Command8\n"
    "tick 2\n"
    "select Combo1 \"25\"\n"
    "select Combo2 \"RC=0,2\"\n"
    "key HScroll1 down 37 2\n"
    "key HScroll1 up 37 0\n"
    "mousedown HScroll1 2\n"
    "scroll HScroll1 120\n"
    "tick 4\n"
    "alt S\n"
    "alt G\n"
    "mousedown form 6123.5 5200.25\n"
    "tick 5\n"
    "minute\n"
    "key HScroll1 down 17\n"
    "key HScroll1 down 39\n"
    "key HScroll1 up 39\n"
    "mousedown HScroll1\n"
    "expect Check1.Value 1\n"
    "tick 0\n"
    "clock 2\n";

TEST(ReplayScript, StepsBringTheConsoleToTheRunnersState) {
  const ReplayRead read = parseReplayScript("drill.vs", kEveryForm);
  ASSERT_TRUE(read.script) << read.problem;
  // The seed comes from the script, 77 here, because the runner reads the same line: with
  // different random draws the two consoles could not be expected to agree.
  RandomSource random(read.script->seed);
  Application app(random);
  openConsole(app, read.script->configuration);
  ASSERT_TRUE(app.console);
  const ReplaySteps steps = replaySteps(*read.script, app.console->form);
  // Checked before playing, as a refused script yields no steps and the comparison below would
  // then fail for a less obvious reason.
  ASSERT_EQ(steps.problem, "");
  playSteps(*app.console, steps);

  script::ScriptRunner runner;
  std::istringstream in(kEveryForm);
  std::ostringstream out, err;
  ASSERT_EQ(script::runScript(runner, in, "drill.vs", out, err), script::Status::ok) << err.str();
  // Compares the two consoles through their expectations, the one driven by steps and the one
  // driven by the runner.
  EXPECT_EQ(expectations(*app.console), expectations(*runner.application().console));
}

// The second stage of refusal: these files parse, and the fault shows only once an open console's
// form is there to check controls and values against.
class RefusedStep : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedStep, NamesTheLineWhoseControlOrValueTheConsoleHasNot) {
  const ReplayRead read = parseReplayScript("drill.vs", GetParam().content);
  ASSERT_TRUE(read.script) << read.problem;
  RandomSource random(1);
  Application app(random);
  openConsole(app, read.script->configuration);
  ASSERT_TRUE(app.console);
  const ReplaySteps steps = replaySteps(*read.script, app.console->form);
  EXPECT_TRUE(steps.steps.empty());
  EXPECT_EQ(steps.problem, GetParam().problem);
}

// Each content must get through parseReplayScript, or the test stops before it reaches the steps.
// The shift state is limited to 0..7, three bits' worth, so 9 is the wrong value here.
const Refusal kStepRefusals[] = {
    {"an unknown control", "open circular\ntick\nclick Command99\n",
     "drill.vs:3: click Command99: the console has no control Command99"},
    {"a list clicked alone", "open circular\nclicked Combo1\n",
     "drill.vs:2: clicked Combo1: clicked cannot act on Combo1"},
    {"an entry the list has not", "open circular\nselect Combo1 \"11\"\n",
     "drill.vs:2: select Combo1 \"11\": Combo1 has no entry \"11\""},
    {"a key neither down nor up", "open circular\nkey HScroll1 sideways 39\n",
     "drill.vs:2: key HScroll1 sideways 39: key HScroll1: sideways is neither down nor up"},
    {"a small letter for Alt", "open circular\nalt s\n",
     "drill.vs:2: alt s: alt takes one capital letter or digit, not s"},
    {"a shift state past Alt", "open circular\nmousedown HScroll1 9\n",
     "drill.vs:2: mousedown HScroll1 9: shift: 9 is outside 0..7"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedStep, testing::ValuesIn(kStepRefusals),
                         testing_support::PrintedName());

// A sequence of ticks as a file writes them: 't' a processing tick (800 / 14000 s apart), 'c' a clock's
// (1 s apart); each tick's due time from the start, in milliseconds, at the given speed.
struct Pacing {
  const char* name;
  // Divides the periods: at 0.5 a clock of 1 s falls due every 2000 ms.
  double speed;
  const char* ticks;
  // One entry for each character of ticks, rounded to a thousandth of a millisecond.
  std::vector<double> dueMs;
};

void PrintTo(const Pacing& c, std::ostream* os) {
  *os << c.name;
}

class ReplayPacing : public testing::TestWithParam<Pacing> {};

TEST_P(ReplayPacing, EachTickAtItsTimersPaceInTheFilesOrder) {
  // Two separate controls, because the pace keeps a time for each timer.
  const forms::Control processing, clock;
  const ReplayPace::Seconds tickPeriod(800.0 / 14000), clockPeriod(1);
  ReplayPace pace(GetParam().speed);
  std::vector<double> dues;
  for (const char* t = GetParam().ticks; *t; ++t) {
    const forms::Control& timer = *t == 't' ? processing : clock;
    const ReplayPace::Seconds period = *t == 't' ? tickPeriod : clockPeriod;
    // Seconds are rounded to whole microseconds and then turned into milliseconds, so that the
    // doubles can be compared exactly: 0.05714285... s becomes 57143, then 57.143.
    dues.push_back(std::round(pace.due(timer, period).count() * 1e6) / 1e3);
    // Each tick is first asked for its due time and then reported as played, with the same timer
    // and period.
    pace.played(timer, period);
  }
  EXPECT_EQ(dues, GetParam().dueMs);
}

// A tick is due one period after its own timer's last, but not before the tick ahead of it in the
// file. After 17 processing ticks (971.429) the clock is due at its own 1000, and the next
// processing tick at 18 periods, 1028.571, unmoved by the clock. After 22 ticks (1257.143) the
// clock's 1000 has gone by, so it shares 1257.143, and the next processing tick follows at 23
// periods, 1314.286.
const Pacing kPacings[] = {
    {"ticks at the processing pace", 1, "ttt", {57.143, 114.286, 171.429}},
    {"four times as fast", 4, "ttt", {14.286, 28.571, 42.857}},
    {"a clock among the ticks at its own second",
     1,
     "tttttttttttttttttct",
     {57.143, 114.286, 171.429, 228.571, 285.714, 342.857, 400, 457.143, 514.286, 571.429, 628.571, 685.714,
      742.857, 800, 857.143, 914.286, 971.429, 1000, 1028.571}},
    {"a clock after the ticks it follows in the file",
     1,
     "ttttttttttttttttttttttct",
     {57.143,  114.286,  171.429,  228.571,  285.714, 342.857,  400,      457.143,
      514.286, 571.429,  628.571,  685.714,  742.857, 800,      857.143,  914.286,
      971.429, 1028.571, 1085.714, 1142.857, 1200,    1257.143, 1257.143, 1314.286}},
    {"clocks alone a second apart, half as fast", 0.5, "ccc", {2000, 4000, 6000}},
};

INSTANTIATE_TEST_SUITE_P(Files, ReplayPacing, testing::ValuesIn(kPacings), testing_support::PrintedName());

}  // namespace
}  // namespace vornal::desktop
