// A scenario file read for the window's replay, without a window: the files it refuses name their first line
// the window cannot play, a recording's lines are kept in order, and the steps it makes of them bring a
// console to the same state as the runner playing the same file.
#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "desktop/replay_file.h"
#include "model/console.h"
#include "model/random_source.h"
#include "session/contact_line.h"
#include "session/replay_steps.h"
#include "session/session_recorder.h"
#include "tests/unit/case_names.h"
#include "tools/script/interpreter.h"

namespace vornal::session {
namespace {

using script::parseReplayScript;
using script::ReplayRead;
using script::ReplayScript;

// Shared by two suites: RefusedFile, where the parser itself refuses the content, and RefusedStep,
// where the content parses and turning it into steps fails. The problem is the whole message,
// compared word for word.
struct Refusal {
  const char* name;
  const char* content;
  const char* problem;
};

void PrintTo(const Refusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedFile : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedFile, NamesItsFirstLineThatCannotBePlayed) {
  // The content is handed over as text; the name serves as the start of the message, before the
  // line number.
  const ReplayRead read = parseReplayScript("drill.vs", GetParam().content);
  EXPECT_FALSE(read.script);
  EXPECT_EQ(read.problem, GetParam().problem);
}

const Refusal kRefusals[] = {
    {"a state set behind the operator's back", "open circular\ntick\nset state.videoGain 2\nclick Check1\n",
     "drill.vs:3: set state.videoGain 2: the window plays an operator's session, and set is not an "
     "operator's: "
     "only seed, open, tick, clock, minute, the operator's actions, contact, expect and maxticks"},
    {"queued draws", "seed 4\ndraws 0.5\nopen circular\n",
     "drill.vs:2: draws 0.5: the window plays an operator's session, and draws is not an operator's: only "
     "seed, open, tick, clock, minute, the operator's actions, contact, expect and maxticks"},
    {"a print", "open conformal\r\nprint state.snrDb\r\n",
     "drill.vs:2: print state.snrDb: the window plays an operator's session, and print is not an operator's: "
     "only seed, open, tick, clock, minute, the operator's actions, contact, expect and maxticks"},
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

// Shows what becomes of each kind of line in a recording that starts with a byte order mark. The
// seed and the configuration go into fields of their own, and the comments, the maxticks line and
// the expect line leave nothing among the lines to play.
TEST(ReplayScript, KeepsARecordingsPlayableLinesInOrder) {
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
  ASSERT_TRUE(read.script) << read.problem;
  const ReplayScript& s = *read.script;
  EXPECT_EQ(s.seed, 42u);
  EXPECT_EQ(s.configuration, ArrayConfiguration::illumination);
  // Line numbers are those of the file, counted from 1 with comments included, so that later
  // messages can point at the right line.
  EXPECT_EQ(s.openLine, 4);
  EXPECT_EQ(s.lineCount, 9);
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].number, 5);
  EXPECT_EQ(s.lines[1].text, "clicked Check1");
  EXPECT_EQ(s.lines[2].number, 7);
}

// The steps played on a console without a window: actions performed as FormWindow::act performs them,
// ticks run as the timers run them.
void playSteps(Console& console, const ReplaySteps& steps) {
  // Within a step the order is contact, action, ticks: a contact placed by the step is in the
  // water before the ticks sample it, and an action takes effect before the timer fires.
  for (const ReplayStep& step : steps.steps) {
    if (!step.contact.empty()) runContactLine(console.contacts, step.contact);
    // The action is resolved against the form at the moment it is performed, after the earlier
    // steps have changed the form.
    if (step.action) perform(console.form, resolved(console.form, *step.action));
    // The timer is used just when there are ticks to run, so a step with a contact or an action
    // alone needs none.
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

// Plays one text twice, through the replay's steps and through the runner, and compares the two
// consoles. Neither side has expected values written down here: the runner's result is the
// reference, so a change to both alike goes unnoticed by this test.
TEST(ReplayScript, StepsBringTheConsoleToTheRunnersState) {
  const ReplayRead read = parseReplayScript("drill.vs", kEveryForm);
  ASSERT_TRUE(read.script) << read.problem;
  // The replay leaves seeding to its caller, whereas the runner reads the seed line itself. With
  // another seed the two consoles would draw different random numbers and could not be compared.
  RandomSource random(read.script->seed);
  Application app(random);
  openConsole(app, read.script->configuration);
  ASSERT_TRUE(app.console);
  // The steps are made from the form of the console they are then played on, because they carry
  // that form's timers; the console must therefore be open first and stay open until they are
  // played.
  const ReplaySteps steps = replaySteps(*read.script, app.console->form);
  ASSERT_EQ(steps.problem, "");
  playSteps(*app.console, steps);

  // The runner gets the raw text and does its own seeding and opening, in an application separate
  // from the one above.
  script::ScriptRunner runner;
  std::istringstream in(kEveryForm);
  std::ostringstream out, err;
  ASSERT_EQ(script::runScript(runner, in, "drill.vs", out, err), script::Status::ok) << err.str();
  EXPECT_EQ(expectations(*app.console), expectations(*runner.application().console));
}

// Seeded sessions whose contacts are placed, moved and removed between ticks and actions: played by the
// replay's steps and by the runner, the consoles and every contact, its past samples too, end the same.
struct ContactSession {
  const char* name;
  const char* content;
};

void PrintTo(const ContactSession& c, std::ostream* os) {
  *os << c.name;
}

class ContactReplay : public testing::TestWithParam<ContactSession> {};

// Compares two sets slot by slot with exact equality, not a tolerance: both sides should have done
// the same arithmetic in the same order, so the last bit must agree too.
void expectSameContacts(const ContactSet& replayed, const ContactSet& run) {
  for (std::size_t i = 0; i < replayed.size(); ++i) {
    // Stops this function at the first slot filled on one side alone; going on would dereference
    // an empty contact below.
    ASSERT_EQ(replayed[i].has_value(), run[i].has_value()) << "contact " << i + 1;
    // After the check above, an empty slot here is empty on both sides.
    if (!run[i]) continue;
    const Contact& a = *replayed[i];
    const Contact& b = *run[i];
    EXPECT_EQ(a.rangeKm, b.rangeKm) << "contact " << i + 1;
    EXPECT_EQ(a.bearingDeg, b.bearingDeg) << "contact " << i + 1;
    EXPECT_EQ(a.courseDeg, b.courseDeg) << "contact " << i + 1;
    EXPECT_EQ(a.speedKnots, b.speedKnots) << "contact " << i + 1;
    EXPECT_EQ(a.levelDb, b.levelDb) << "contact " << i + 1;
    // The past samples are compared as well, since a contact can agree in position and level now
    // and yet have been sampled differently on an earlier tick.
    EXPECT_EQ(a.pastNoise, b.pastNoise) << "contact " << i + 1;
    EXPECT_EQ(a.pastSignal, b.pastSignal) << "contact " << i + 1;
  }
}

// The same double playing as for the operator's commands, with the contacts compared on top. The
// replay side goes through runContactLine in playSteps, the runner side through its own reading of
// the contact lines.
TEST_P(ContactReplay, EndsInTheRunnersStateBitForBit) {
  const ReplayRead read = parseReplayScript("drill.vs", GetParam().content);
  ASSERT_TRUE(read.script) << read.problem;
  RandomSource random(read.script->seed);
  Application app(random);
  openConsole(app, read.script->configuration);
  ASSERT_TRUE(app.console);
  const ReplaySteps steps = replaySteps(*read.script, app.console->form);
  ASSERT_EQ(steps.problem, "");
  playSteps(*app.console, steps);

  script::ScriptRunner runner;
  std::istringstream in(GetParam().content);
  std::ostringstream out, err;
  ASSERT_EQ(script::runScript(runner, in, "drill.vs", out, err), script::Status::ok) << err.str();
  const Console& run = *runner.application().console;
  EXPECT_EQ(expectations(*app.console), expectations(run));
  // The display's levels are compared directly, in addition to what expectations lists.
  EXPECT_EQ(app.console->state.displayLevel, run.state.displayLevel);
  expectSameContacts(app.console->contacts, run.contacts);
}

// Each session ticks after its last change to the contacts, so that the change can show in the
// consoles' state. In the last session contact 1 is removed and added again with no tick between,
// which puts a new contact in the slot at once; the others cover a contact left in the water at
// the end and the highest number, 8.
const ContactSession kContactSessions[] = {
    {"one added, moved and removed",
     "seed 11\nopen conformal\ntick 2\ncontact add 1 range 3 bearing 40 course 120 speed 12\ntick 3\n"
     "contact set 1 bearing 55 level 4\ntick 4\ncontact remove 1\ntick 2\n"},
    {"two at once, one left in the water",
     "seed 3\nopen circular\ncontact add 2 range 6 bearing 200 course 10 speed 8 level 2\ntick\n"
     "contact add 5 range 1.5 bearing 310 course 270 speed 20\ntick 5\ncontact set 2 speed 3 course 180\n"
     "tick 3\ncontact remove 5\ntick 2\n"},
    {"between an operator's actions",
     "seed 29\nopen illumination\ntick\nclicked Check1\ncontact add 8 range 2 bearing 180 course 0 speed 6\n"
     "tick 3\nscroll HScroll1 40\ncontact set 8 range 2.5\nclock\ntick 2\n"},
    {"placed again after its removal",
     "seed 7\nopen conformal\ncontact add 1 range 4 bearing 300 course 45 speed 9\ntick 2\n"
     "contact remove 1\ncontact add 1 range 5 bearing 10 course 90 speed 15 level -3\ntick 3\n"},
};

INSTANTIATE_TEST_SUITE_P(Sessions, ContactReplay, testing::ValuesIn(kContactSessions),
                         testing_support::PrintedName());

class RefusedStep : public testing::TestWithParam<Refusal> {};

// These files pass the parser and are refused one stage later, when the lines are matched with the
// form of an open console.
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

// Some of these need the form to be refused, such as a missing control or list entry; others are
// bad values, such as the shift state 9 where 7 is the highest. Both kinds are reported with the
// line's number and text, as the parser's refusals are.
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

// Files the window's replay refuses before any window, each at its line, in the runner's words and bounds:
// every value of every line checked, the controls against a console of the file's configuration.
struct EarlyRefusal {
  const char* name;
  // A function, not a string, so that the contents of a megabyte or of a hundred thousand lines
  // are built when their case runs and not when the table is.
  std::function<std::string()> content;
  std::string problem;  // after "PATH:"
};

void PrintTo(const EarlyRefusal& c, std::ostream* os) {
  *os << c.name;
}

class RefusedBeforeAnyWindow : public testing::TestWithParam<EarlyRefusal> {};

TEST_P(RefusedBeforeAnyWindow, NamesTheLineAsTheRunnerWould) {
  // A file of each case's own: ctest runs the cases at once.
  const std::string path = testing::TempDir() + "/" + testing_support::caseName(GetParam().name) + ".vs";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the reader opens it. Binary mode keeps the line ends as written.
  std::ofstream(path, std::ios::binary) << GetParam().content();
  const ReplayRead read = script::readReplayScript(path);
  EXPECT_FALSE(read.script);
  // The path differs from case to case and from machine to machine, so it is put before the
  // expected text here and not in the table.
  EXPECT_EQ(read.problem, path + ":" + GetParam().problem);
}

// Repeats a piece of text; the caller supplies the line end, and without one the copies join into
// a single line.
std::string lines(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += line;
  return out;
}

const EarlyRefusal kEarlyRefusals[] = {
    {"a line over 1 MiB",
     [] { return "open circular\ntick " + std::string(script::kLongestLine, ' ') + "\n"; },
     "2: line longer than 1048576 bytes (1 MiB); a scenario line is a command, not data"},
    {"ticks past the limit in one line", [] { return std::string("open circular\ntick 2147483647\n"); },
     "2: tick 2147483647: tick 2147483647 would pass the file's limit of 100000 timer ticks (tick, clock and "
     "minute together, 0 run so far); raise it with a line maxticks N before this one"},
    {"ticks past the limit line by line", [] { return "open conformal\nclock 4\n" + lines("tick\n", 99997); },
     "99999: tick: tick 1 would pass the file's limit of 100000 timer ticks (tick, clock and minute "
     "together, "
     "100000 run so far); raise it with a line maxticks N before this one"},
    {"ticks past a raised limit",
     [] { return std::string("maxticks 200000\nopen conformal\ntick 150000\nminute 50001\n"); },
     "4: minute 50001: minute 50001 would pass the file's limit of 200000 timer ticks (tick, clock and "
     "minute "
     "together, 150000 run so far); raise it with a line maxticks N before this one"},
    {"a limit that is no number", [] { return std::string("maxticks lots\nopen conformal\n"); },
     "1: maxticks lots: maxticks: \"lots\" is not a whole number"},
    {"a key code of 256", [] { return std::string("open circular\ntick\nkey HScroll1 down 256\n"); },
     "3: key HScroll1 down 256: key code: 256 is outside 0..255"},
    {"a scroll position of 2^31", [] { return std::string("open circular\nscroll HScroll1 2147483648\n"); },
     "2: scroll HScroll1 2147483648: scroll: 2147483648 is outside -2147483648..2147483647"},
    {"an unknown control", [] { return std::string("open illumination\nclick Command99\ntick\n"); },
     "2: click Command99: the console has no control Command99"},
    {"an entry the list has not", [] { return std::string("open conformal\nselect Combo2 \"RC=9\"\n"); },
     "2: select Combo2 \"RC=9\": Combo2 has no entry \"RC=9\""},
    {"a contact moved that is not in the water",
     [] { return std::string("open circular\ntick\ncontact set 2 range 4\n"); },
     "3: contact set 2 range 4: contact set: contact 2 is not in the water"},
    {"a contact removed twice",
     [] {
       return std::string(
           "open conformal\ncontact add 1 range 3 bearing 10 course 0 speed 5\ncontact remove 1\ntick\n"
           "contact remove 1\n");
     },
     "5: contact remove 1: contact remove: contact 1 is not in the water"},
    {"a contact placed twice",
     [] {
       return std::string(
           "open illumination\ncontact add 4 range 3 bearing 10 course 0 speed 5\n"
           "contact add 4 range 2 bearing 20 course 0 speed 5\n");
     },
     "3: contact add 4 range 2 bearing 20 course 0 speed 5: contact add: contact 4 is already in the water "
     "(contact set moves it)"},
    {"a contact at no range",
     [] { return std::string("open circular\ncontact add 3 range 0 bearing 10 course 0 speed 5\n"); },
     "2: contact add 3 range 0 bearing 10 course 0 speed 5: contact range: 0 km is not above 0"},
    {"a contact past the eighth", [] { return std::string("open circular\ncontact remove 9\n"); },
     "2: contact remove 9: contact: 9 is outside 1..8"},
    {"a contact before open",
     [] { return std::string("contact add 1 range 3 bearing 10 course 0 speed 5\nopen circular\n"); },
     "1: contact add 1 range 3 bearing 10 course 0 speed 5: comes before open: no console is open yet"},
    {"a shift state past Alt after many good lines",
     [] { return "open conformal\n" + lines("focus HScroll1\n", 1000) + "mousedown HScroll1 8\n"; },
     "1002: mousedown HScroll1 8: shift: 8 is outside 0..7"},
};

INSTANTIATE_TEST_SUITE_P(Files, RefusedBeforeAnyWindow, testing::ValuesIn(kEarlyRefusals),
                         testing_support::PrintedName());

// A line of a million control bytes is told as the runner tells it, with the line cut as the runner cuts a
// word: the message stays a line of a few hundred bytes, not of four megabytes.
TEST(ReplayScript, ALineOfControlBytesIsToldInAShortMessage) {
  // The long line is number 2 and, at 1000000 bytes, stays below the bound of 1048576, so it is
  // refused for what it holds and not for its length.
  const std::string content = "open circular\n" + std::string(1'000'000, '\x01') + "\n";
  const std::string path = testing::TempDir() + "/control.vs";
  std::ofstream(path, std::ios::binary) << content;
  const ReplayRead read = script::readReplayScript(path);
  ASSERT_FALSE(read.script);

  script::ScriptRunner runner;
  std::istringstream in(content);
  std::ostringstream out, err;
  // The runner is given the same path as the reader, so their messages can be compared.
  ASSERT_EQ(script::runScript(runner, in, path, out, err), script::Status::unreadable);
  std::string runnerSays = err.str();
  runnerSays.pop_back();  // its line end
  // Drops the runner's own start of the message, up to the first colon and space, and keeps the
  // reason, which the reader's message must end with.
  const std::string why = runnerSays.substr(runnerSays.find(": ") + 2);
  // On failure just the first 400 characters are printed, so that a message that did grow to
  // megabytes does not flood the test's output.
  EXPECT_TRUE(read.problem.ends_with(": " + why)) << read.problem.substr(0, 400);
  // The quoted line is cut after 64 of its characters, each written as the four characters \x01,
  // so 256 characters stand for the million, followed by the true count.
  EXPECT_TRUE(read.problem.starts_with(path + ":2: " + lines("\\x01", 64) + "... (1000000 characters): "))
      << read.problem.substr(0, 400);
  // The allowance of 400 covers what the reader's message has beyond the runner's: the 256
  // characters of the quoted start, the count and the punctuation.
  EXPECT_LE(read.problem.size(), runnerSays.size() + 400);
}

// The reader holds one line at a time: an endless line ends at the line bound, and a file of long lines
// keeps of each only what a message shows of it.
TEST(ReplayScript, AnEndlessLineIsReadOnlyToTheBound) {
  // A stream without an end and without a line break: a reader that waited for either would not
  // return.
  struct Endless : std::streambuf {
    std::size_t given = 0;
    char byte = 'x';
    // Called whenever the buffer is used up. As the buffer holds a single byte, it is called once
    // for each byte the reader takes, which makes given a count of the bytes read.
    int_type underflow() override {
      ++given;
      setg(&byte, &byte, &byte + 1);
      return traits_type::to_int_type(byte);
    }
  } endless;
  std::istream in(&endless);
  const ReplayRead read = script::readReplayStream(in, "endless");
  EXPECT_EQ(read.problem,
            "endless:1: line longer than 1048576 bytes (1 MiB); a scenario line is a command, not data");
  // A few bytes past the bound are allowed, because a reader has to see a byte beyond it to know
  // that the line is too long.
  EXPECT_LE(endless.given, script::kLongestLine + 2);
}

TEST(ReplayScript, KeepsOfALongLineWhatAMessageShows) {
  // Sized to stay just inside the bound: "tick", " # " and 1048566 letters make 1048573 bytes,
  // three short of 1048576, so the lines are long but still accepted.
  const std::string longComment = " # " + std::string(script::kLongestLine - 10, 'c') + "\n";
  std::string content = "open conformal\n";
  for (int i = 0; i < 32; ++i)
    content += "tick" + longComment;
  const std::string path = testing::TempDir() + "/long.vs";
  std::ofstream(path, std::ios::binary) << content;
  const ReplayRead read = script::readReplayScript(path);
  ASSERT_TRUE(read.script) << read.problem;
  ASSERT_EQ(read.script->lines.size(), 32u);
  // Adds up the characters kept for the lines, both the text shown in messages and the words
  // parsed from it, since either could hold on to the whole megabyte.
  std::size_t held = 0;
  for (const script::ReplayLine& line : read.script->lines) {
    held += line.text.size();
    for (const script::Token& token : line.parsed.tokens)
      held += token.text.size();
  }
  // The shown text takes 88 characters, 64 of the line and 24 for the dots and the count, which
  // leaves 112 of the 200 for the words.
  EXPECT_LE(held, 32u * 200);
  // The cut falls after 64 characters: the seven of "tick # " and 57 letters. The count is that of
  // the whole line without its line end.
  EXPECT_EQ(read.script->lines[0].text, "tick # " + std::string(57, 'c') + "... (1048573 characters)");
}

// A sequence of ticks as a file writes them: 't' a processing tick (800 / 14000 s apart), 'c' a clock's
// (1 s apart); each tick's due time from the start, in milliseconds, at the given speed.
struct Pacing {
  const char* name;
  double speed;
  const char* ticks;
  // One time for each character of ticks, in the same order.
  std::vector<double> dueMs;
};

void PrintTo(const Pacing& c, std::ostream* os) {
  *os << c.name;
}

class ReplayPacing : public testing::TestWithParam<Pacing> {};

// Drives the pace as a player would, but without waiting: it asks when the next tick is due, notes
// the answer and reports the tick as played. No clock is read, so the result does not depend on
// the machine's speed.
TEST_P(ReplayPacing, EachTickAtItsTimersPaceInTheFilesOrder) {
  // Two separate controls, one for each timer; the pace is told by them which timer a tick belongs
  // to.
  const forms::Control processing, clock;
  const ReplayPace::Seconds tickPeriod(800.0 / 14000), clockPeriod(1);
  ReplayPace pace(GetParam().speed);
  std::vector<double> dues;
  for (const char* t = GetParam().ticks; *t; ++t) {
    const forms::Control& timer = *t == 't' ? processing : clock;
    const ReplayPace::Seconds period = *t == 't' ? tickPeriod : clockPeriod;
    // Rounds to whole microseconds and then turns them into milliseconds: 0.0571428... s becomes
    // 57143 and then 57.143. Three decimals are thus left, and the times can be compared with the
    // table's for equality.
    dues.push_back(std::round(pace.due(timer, period).count() * 1e6) / 1e3);
    // Reported after the due time is taken, because the next answer builds on the ticks already
    // played.
    pace.played(timer, period);
  }
  EXPECT_EQ(dues, GetParam().dueMs);
}

// Each timer keeps its own pace, and the file's order decides between them. After 17 ticks, at
// 971.429 ms, the clock comes at its own 1000 ms and the 18th tick at 1028.571, unmoved by it.
// After 22 ticks the clock's 1000 ms is already past, so it comes with the tick before it, at
// 1257.143, and the 23rd tick still falls at 23 * 57.143 = 1314.286. The speed divides the
// periods: at 0.5 the clock's second takes 2000 ms.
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
}  // namespace vornal::session
