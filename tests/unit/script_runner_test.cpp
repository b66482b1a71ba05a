/*
 * Plays short scenario texts through the script runner and checks the exit status, the exact
 * report and the session that results. Tables of cases go through play, which gives a whole text
 * to runScript with a new runner and keeps the status and both outputs. Tests that must look at
 * the session between lines hold a ScriptRunner and call run themselves; run gives the bare
 * message, while runScript puts the file name and line number before it. Order counts inside the
 * scripts: seed and history size come before open, while timers, controls and state fields need an
 * open console.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "case_names.h"
#include "model/array_configuration.h"
#include "scenario/replay_lines.h"
#include "tools/script/interpreter.h"

namespace vornal::script {
namespace {

// The runner is gone once play returns, so a test that uses this can judge a session only by what
// the script printed or expected.
struct Played {
  Status status;
  std::string out, err;
};

Played play(const std::string& script) {
  ScriptRunner runner;
  std::istringstream in(script);
  std::ostringstream out, err;
  // Run before the result is built, as both streams are filled by this call. The name t.vs is what
  // each report from play starts with.
  const Status status = runScript(runner, in, "t.vs", out, err);
  return {status, out.str(), err.str()};
}

// ---- Lines the runner cannot carry out: status 2, reported at their line.

struct Refusal {
  std::string script;
  // Counted from 1 over all the lines of the text, blank ones and comments included: in "#
  // comment\n\nfrob 1" the bad line is 3.
  int line;
  std::string words;  // part of the report
};

// Failing cases are shown by their script, which says more than the struct's bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.script;
}

class RefusedLine : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedLine, ExitsTwoAtItsLine) {
  const Refusal& r = GetParam();
  const Played p = play(r.script);
  EXPECT_EQ(p.status, Status::unreadable) << p.err;
  const std::string where = "t.vs:" + std::to_string(r.line) + ": ";
  // True only if the report begins with the place; a place named further on in the text would not
  // do.
  EXPECT_EQ(p.err.rfind(where, 0), 0u) << p.err;
  // Only a part of the wording is fixed here, so the rest of a message may change without touching
  // the tables.
  EXPECT_NE(p.err.find(r.words), std::string::npos) << p.err;
}

// The tolerance rows walk through its forms: "1" lacks the ~, "~" alone holds no number, "~-1" is
// negative, and "~1 x" has a word too many and gets the usage. A known command in quotes is
// refused as well, so quoting never makes a command word.
INSTANTIATE_TEST_SUITE_P(
    Syntax, RefusedLine,
    ::testing::Values(Refusal{"frob", 1, "unknown command frob"},
                      Refusal{"# comment\n\nfrob 1", 3, "unknown command frob"},
                      Refusal{"\"tick\"", 1, "a command is written without quotes"},
                      Refusal{"print \"open", 1, "no closing quote"},
                      Refusal{"print ab\"c\"", 1, "a quote inside a word"},
                      Refusal{"open conformal\nprint \"Label5.Caption\"", 2, "without quotes"},
                      Refusal{"open conformal\nprint", 2, "usage: print EXPR..."},
                      Refusal{"open conformal\nexpect state.rcSeconds", 2, "usage: expect EXPR VALUE [~TOL]"},
                      Refusal{"open conformal\nexpect state.rcSeconds 0 1", 2, "must be a tolerance"},
                      Refusal{"open conformal\nexpect state.rcSeconds 0 ~", 2, "is not a finite number"},
                      Refusal{"open conformal\nexpect state.rcSeconds 0 ~-1", 2, "is negative"},
                      Refusal{"open conformal\nexpect state.rcSeconds 0 ~1 x", 2, "usage: expect"},
                      Refusal{"open conformal\ntick 1 2", 2, "usage: tick [N]"}),
    testing_support::PrintedName());

// A second open is refused even for the configuration already open. The range for draws leaves out
// its upper end, so 1 is refused while 0.5 would pass; in "draws 0.5 -0.1" one bad value is enough
// to refuse the line.
INSTANTIATE_TEST_SUITE_P(
    Sessions, RefusedLine,
    ::testing::Values(
        Refusal{"tick", 1, "no console is open yet"}, Refusal{"clock 2", 1, "no console is open yet"},
        Refusal{"minute", 1, "no console is open yet"},
        Refusal{"click Command8", 1, "no console is open yet"},
        Refusal{"set state.rcSeconds 1", 1, "no console is open yet"},
        Refusal{"print focus", 1, "no console is open yet"},
        Refusal{"print Label5.Caption", 1, "no console is open yet"},
        Refusal{"open conformal\nopen circular", 2, "a console is already open"},
        Refusal{"open conformal\nopen conformal", 2, "a console is already open"},
        Refusal{"open square", 1, "unknown configuration square"}, Refusal{"open", 1, "usage: open"},
        Refusal{"open conformal\nseed 3", 2, "seed comes before open"}, Refusal{"seed -1", 1, "is outside"},
        Refusal{"seed x", 1, "is not a whole number"}, Refusal{"draws 1", 1, "outside [0, 1)"},
        Refusal{"draws 0.5 -0.1", 1, "outside [0, 1)"}, Refusal{"draws nan", 1, "is not a finite number"},
        Refusal{"draws cycle", 1, "usage"}, Refusal{"draws off 0.5", 1, "usage: draws off"}),
    testing_support::PrintedName());

// Controls are checked for their kind as well as their name: HScroll1 exists, but click will not
// take it. List entries are matched exactly, so "RC=0,05 " with a blank at its end is no entry
// although "RC=0,05" is one.
INSTANTIATE_TEST_SUITE_P(
    Controls, RefusedLine,
    ::testing::Values(
        Refusal{"open conformal\nclick Nothing", 2, "Form2 has no control named Nothing"},
        Refusal{"open conformal\nclick HScroll1", 2, "click needs a command button, check box or label"},
        Refusal{"open conformal\nmousedown Check4", 2, "mousedown needs a command button"},
        Refusal{"open conformal\nmouseup Label5", 2, "mouseup needs a command button"},
        Refusal{"open conformal\nmousedown form 1", 2, "usage: mousedown form X Y"},
        Refusal{"open conformal\nmousedown form x 1", 2, "is not a finite number"},
        Refusal{"open conformal\nselect HScroll1 \"1\"", 2, "select needs a list"},
        Refusal{"open conformal\nselect Combo2 \"RC=0,3\"", 2, "Combo2 has no entry \"RC=0,3\""},
        Refusal{"open conformal\nselect Combo2 \"RC=0,05 \"", 2, "has no entry"},
        Refusal{"open conformal\nscroll Combo2 3", 2, "scroll needs a scroll bar"},
        Refusal{"open conformal\nscroll HScroll1 1.5", 2, "is not a whole number"},
        Refusal{"open conformal\nkey HScroll1 left 37", 2, "neither down nor up"},
        Refusal{"open conformal\nkey HScroll1 down 256", 2, "is outside 0..255"},
        Refusal{"open conformal\nkey Label5 down 37", 2, "key needs"},
        Refusal{"open conformal\nfocus Label5", 2, "focus needs"},
        Refusal{"open conformal\ntick -1", 2, "is outside 0.."},
        Refusal{"open conformal\nclock x", 2, "is not a whole number"}),
    testing_support::PrintedName());

// Limits follow each field's own type. 1e39 is a fine double but too large for the
// single-precision rcSeconds, while integrationFactor is a double and fails only at 1e309, which
// no double holds. A decimal comma is no number, and 1.0 is not whole. Index bounds depend on the
// open configuration: beamAccumulator ends at 12 for conformal and 35 for circular. Coincidence
// tables count from 1, their entries from 0.
INSTANTIATE_TEST_SUITE_P(
    StateFields, RefusedLine,
    ::testing::Values(Refusal{"open conformal\nset rcSeconds 1", 2, "set puts values into state.FIELD only"},
                      Refusal{"open conformal\nset state.rcSeconds", 2, "usage: set"},
                      Refusal{"open conformal\nset state.nothing 1", 2, "no field state.nothing"},
                      Refusal{"open conformal\nset state.displayLevel 1", 2, "written state.displayLevel[I]"},
                      Refusal{"open conformal\nset state.rcSeconds[0] 1", 2, "written state.rcSeconds"},
                      Refusal{"open conformal\nset state.rcSeconds inf", 2, "is not a finite number"},
                      Refusal{"open conformal\nset state.rcSeconds 0,1", 2, "is not a finite number"},
                      Refusal{"open conformal\nset state.rcSeconds 1e39", 2, "outside single precision"},
                      Refusal{"open conformal\nset state.integrationFactor 1e309", 2, "not a finite number"},
                      Refusal{"open conformal\nset state.rcSeconds \"0.1\"", 2, "without quotes"},
                      Refusal{"open conformal\nset state.seaState 32768", 2, "is outside -32768..32767"},
                      Refusal{"open conformal\nset state.clockMinutes 2147483648", 2, "is outside"},
                      Refusal{"open conformal\nset state.clockSeconds 1.0", 2, "is not a whole number"},
                      Refusal{"open conformal\nset state.pointedBeam 301", 2, "is outside 0..300"},
                      Refusal{"open conformal\nset state.pointedBeam -1", 2, "is outside 0..300"},
                      Refusal{"open conformal\nset state.coincidenceTable[1][0] 256", 2, "is outside 0..255"},
                      Refusal{"open conformal\nprint state.displayLevel[301]", 2, "index 301 outside"},
                      Refusal{"open conformal\nprint state.displayLevel[-1]", 2, "index -1 outside"},
                      Refusal{"open conformal\nprint state.displayLevel[x]", 2, "is not a whole number"},
                      Refusal{"open conformal\nprint state.beamAccumulator[13]", 2, "(0..12)"},
                      Refusal{"open circular\nprint state.beamAccumulator[36]", 2, "(0..35)"},
                      Refusal{"open conformal\nprint state.coincidenceTable[0][0]", 2, "(tables 1..13)"},
                      Refusal{"open conformal\nprint state.coincidenceTable[14][0]", 2, "(tables 1..13)"},
                      Refusal{"open conformal\nprint state.coincidenceTable[1][8194]", 2, "(0..8193)"},
                      Refusal{"open circular\nprint state.coincidenceTable[1][256]", 2, "(0..255)"},
                      Refusal{"open conformal\nprint state.coincidenceTable[1]", 2, "[K][I]"}),
    testing_support::PrintedName());

// Form1 can be read with no console open, so its row is refused for the missing control and not
// for the missing console. The surface is empty until a tick has drawn, which is why one row finds
// no entries and the next, after a tick, finds 578 of them.
INSTANTIATE_TEST_SUITE_P(
    Expressions, RefusedLine,
    ::testing::Values(
        Refusal{"open conformal\nprint Label99.Caption", 2, "Form2 has no control named Label99"},
        Refusal{"print Form1.Label99.Caption", 1, "Form1 has no control named Label99"},
        Refusal{"open conformal\nprint Label5", 2, "cannot read Label5"},
        Refusal{"open conformal\nprint Label5.", 2, "cannot read"},
        Refusal{"open conformal\nprint Label5.Bogus", 2, "unknown property .Bogus"},
        Refusal{"open conformal\nprint HScroll1.Caption", 2, "scroll bar, which has no .Caption"},
        Refusal{"open conformal\nprint Label5.Value", 2, "no .Value"},
        Refusal{"open conformal\nprint Label5.List[0]", 2, "no .List"},
        Refusal{"open conformal\nprint Combo2.List[5]", 2, "index 5 outside Combo2.List (0..4)"},
        Refusal{"open conformal\nprint Combo2.List", 2, "Combo2.List[I]"},
        Refusal{"open conformal\nprint Label5.Caption[0]", 2, "takes no index"},
        Refusal{"open conformal\nprint Line1.Left", 2, "line, which has no .Left"},
        Refusal{"open conformal\nprint Label5.X1", 2, "no .X1"},
        Refusal{"open conformal\nprint form.Width", 2, "only form.Caption"},
        Refusal{"open conformal\nprint surface[0]", 2, "surface (it has no entries)"},
        Refusal{"open conformal\ntick\nprint surface[578]", 3, "index 578 outside surface (0..577)"},
        Refusal{"open conformal\nprint surface[x]", 2, "is not a whole number"}),
    testing_support::PrintedName());

// Rows exist only for ticks that have run: after "tick 2" the valid rows are 0 and 1. Columns run
// over 289 beams, 0 to 288. The size must be chosen before open, and saving is refused while there
// is no row.
INSTANTIATE_TEST_SUITE_P(
    History, RefusedLine,
    ::testing::Values(
        Refusal{"print history.rows", 1, "no console is open yet"},
        Refusal{"open conformal\nprint history[0][0]", 2, "no tick has run yet"},
        Refusal{"open conformal\ntick 2\nprint history[2][0]", 3, "index 2 outside history row (0..1)"},
        Refusal{"open conformal\ntick\nprint history[0][289]", 3, "outside history beam (0..288)"},
        Refusal{"open conformal\ntick\nprint history[0]", 3, "write history[R][C]"},
        Refusal{"open conformal\nhistory size 4", 2, "history size comes before open"},
        Refusal{"history size 0", 1, "history size"}, Refusal{"history size 252001", 1, "history size"},
        Refusal{"open conformal\nhistory save h.png", 2, "no row to save"},
        Refusal{"open conformal\nhistory frob x", 2, "write history size N or history save FILE.png"},
        Refusal{"open conformal\ntick\nhistory save /nonexistent-folder/h.png", 3, "history save: "}),
    testing_support::PrintedName());

// ---- Expectations that do not hold: status 1, the exact report, nothing after it runs.

struct Mismatch {
  std::string script;
  // Without its line end; the test adds it.
  std::string report;
};

void PrintTo(const Mismatch& m, std::ostream* os) {
  *os << m.script;
}

class FailedExpectation : public ::testing::TestWithParam<Mismatch> {};

TEST_P(FailedExpectation, ExitsOneWithTheReport) {
  // The added frob is the probe for stopping. Were it reached, it would add a report of its own
  // and turn the status into unreadable, and both checks below would notice.
  const Played p = play(GetParam().script + "\nfrob");
  EXPECT_EQ(p.status, Status::failed);
  EXPECT_EQ(p.err, GetParam().report + "\n");
}

// rcSeconds prints nine digits: the single nearest 0.05 is about 0.05000000075, shown as
// 0.0500000007. Plain 0.05 does not match it, nor does 0.05 within 1e-10, as the gap is about
// 7e-10. For integrationFactor the gap of 4e-7 is over the 1e-7 allowed. Texts are compared letter
// by letter, so a missing final blank, &h for &H or true for True fails. In the circular
// configuration bearingTable holds texts, so the number 0 does not match "  0,00".
INSTANTIATE_TEST_SUITE_P(
    Reports, FailedExpectation,
    ::testing::Values(
        Mismatch{"expect windows Form2", "t.vs:1: expected windows = Form2, got Form1"},
        Mismatch{"open conformal\nexpect state.rcSeconds 0.1",
                 "t.vs:2: expected state.rcSeconds = 0.1, got 0"},
        Mismatch{"open conformal\nclock\nexpect state.rcSeconds 0.05",
                 "t.vs:3: expected state.rcSeconds = 0.05, got 0.0500000007"},
        Mismatch{"open conformal\nclock\nexpect state.rcSeconds 0.05 ~1e-10",
                 "t.vs:3: expected state.rcSeconds = 0.05, got 0.0500000007"},
        Mismatch{"open conformal\nclock\nexpect state.integrationFactor 0.998571 ~1e-7",
                 "t.vs:3: expected state.integrationFactor = 0.998571, got 0.9985714"},
        Mismatch{"open conformal\nexpect Label6.Caption \"x\"",
                 "t.vs:2: expected Label6.Caption = \"x\", got \"\""},
        Mismatch{"open conformal\nexpect form.Caption \"PROGETTO VORNAL PER BASE CONFORME\"",
                 "t.vs:2: expected form.Caption = \"PROGETTO VORNAL PER BASE CONFORME\", got \"PROGETTO "
                 "VORNAL PER "
                 "BASE CONFORME \""},
        // A text is matched by a quoted text only.
        Mismatch{"open conformal\nclock\nexpect Combo2.Text RC=0,05",
                 "t.vs:3: expected Combo2.Text = RC=0,05, got \"RC=0,05\""},
        Mismatch{"open conformal\nclick Command8\nexpect Command8.BackColor &h00ffff00",
                 "t.vs:3: expected Command8.BackColor = &h00ffff00, got &H00FFFF00"},
        Mismatch{"open circular\nexpect state.bearingTable[144] 0",
                 "t.vs:2: expected state.bearingTable[144] = 0, got \"  0,00\""},
        Mismatch{"open conformal\nexpect focus HScroll1", "t.vs:2: expected focus = HScroll1, got "},
        Mismatch{"open conformal\nexpect Label5.Visible true",
                 "t.vs:2: expected Label5.Visible = true, got True"}),
    testing_support::PrintedName());

// ---- Expectations that hold.

class HeldExpectation : public ::testing::TestWithParam<std::string> {};

TEST_P(HeldExpectation, ExitsZero) {
  const Played p = play(GetParam());
  EXPECT_EQ(p.status, Status::ok) << p.err;
  // An expectation that holds is silent; a warning beside a passing status would fail here.
  EXPECT_EQ(p.err, "");
}

// Numbers are compared by value, so -0.000 equals 0 and both 72.0 and +72 equal 72. The tolerance
// 1e-9 covers the gap of about 7e-10 that fails in the table above with 1e-10. A value copied from
// a printed report, such as 0.0500000007, holds without a tolerance. A byte order mark before the
// first command is skipped.
INSTANTIATE_TEST_SUITE_P(
    Comparisons, HeldExpectation,
    ::testing::Values(
        "expect windows Form1",
        "\xef\xbb\xbf"
        "expect windows Form1",
        "expect Form1.Label4.Caption \"BASE CIRCOLARE\"", "open conformal\nexpect windows Form2",
        "open conformal\nexpect windows \"Form2\"", "open conformal\nexpect focus \"\"",
        "open conformal\nexpect Form1.Label4.Caption \"\"",
        "open conformal\nexpect state.rcSeconds 0\nexpect state.rcSeconds -0.000",
        "open conformal\nexpect HScroll1.Value 72.0\nexpect HScroll1.Value +72",
        "open conformal\nexpect HScroll1.Value \"72\"",
        "open conformal\nclock\nexpect state.integrationFactor 0.9985714 ~0",
        "open conformal\nclock\nexpect state.rcSeconds 0.05 ~1e-9",
        "open conformal\nclock\nexpect state.rcSeconds 0.0500000007",
        "open conformal\nclock\nexpect state.integrationFactor 0.9985714",
        "open conformal\nclock\nexpect Label6.Caption \"   0'\"\nexpect focus HScroll1",
        "open conformal\nclock\nexpect Combo2.Text \"RC=0,05\"\nexpect Combo2.ListIndex 0",
        "open circular\nexpect state.bearingTable[144] \"  0,00\"",
        "open conformal\nexpect state.bearingTable[144] 0",
        "open conformal\nexpect state.coincidenceTable[1][8193] 1\nexpect state.coincidenceTable[13][8192] 4",
        "open illumination\nexpect state.coincidenceTable[1][64] 0\nexpect state.coincidenceTable[1][17] 4"),
    testing_support::PrintedName());

// ---- What the commands do to the session.

// The picture history save writes: a PNG of 289 columns and a row per stored tick, over a file already there.
TEST(HistorySave, WritesThePictureOfTheStoredRows) {
  // An array and not a pointer to a literal, because mkdtemp writes the chosen name over the X's.
  char folder[] = "/tmp/vornal-history-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // The blank in the name makes the quotes in the script necessary, so the quoted form of the path
  // is tried too.
  const std::string path = std::string(folder) + "/a history.png";
  { std::ofstream(path) << "old"; }
  // Seven ticks against a size of 5: the two oldest rows must be gone from the picture, which the
  // height below confirms.
  const Played p = play("history size 5\nopen illumination\nclock\ntick 7\nhistory save \"" + path + "\"\n");
  EXPECT_EQ(p.status, Status::ok) << p.err;
  std::ifstream in(path, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stops the test before the reads of fixed positions below, which reach up to byte 24.
  ASSERT_GT(png.size(), 24u);
  // The eight bytes each PNG file begins with. Had the old text been kept in front, this would
  // fail.
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  // Bytes 8 to 11 hold the length of the first chunk; its type follows at 12.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // Width and height are 32-bit numbers, high byte first: 0x0121 is 289. The explicit length 8 is
  // needed because the literal begins with a zero byte and would otherwise give an empty string.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x21\0\0\0\x05", 8));  // 289 x 5
  std::filesystem::remove_all(folder);
}

TEST(Print, WritesEachExpressionOnItsLine) {
  const Played p = play("open conformal\nprint state.pointedBeam Label6.Caption focus\nprint windows");
  EXPECT_EQ(p.status, Status::ok) << p.err;
  // Answers come in the order asked, one to a line. A control's text is quoted even when empty,
  // while focus and windows are bare names, so no focus leaves nothing after the sign.
  EXPECT_EQ(p.out, "state.pointedBeam = 0\nLabel6.Caption = \"\"\nfocus = \nwindows = Form2\n");
}

TEST(Print, SurfaceLinesInTheirForm) {
  const Played p = play("open conformal\ntick\nprint surface.count surface[0]");
  ASSERT_EQ(p.status, Status::ok) << p.err;
  // The count and coordinates are not fixed here, only their form: four numbers and a colour of
  // eight hexadecimal digits. The anchors at both ends make any further output fail.
  EXPECT_TRUE(::testing::internal::RE::PartialMatch(
      p.out,
      ::testing::internal::RE("^surface.count = [0-9]+\nsurface\\[0\\] = [-0-9.e+]+ [-0-9.e+]+ [-0-9.e+]+ "
                              "[-0-9.e+]+ &H[0-9A-F]{8}\n$")))
      << p.out;
}

// pointedBeam becomes 200 while HScroll1 stays at 72: set writes the field and leaves the control
// alone. 0.1 comes back as 0.100000001 from a single and 0.10000000000000001 from a double, enough
// digits to tell the stored value exactly. Index 300, entry 255 and -32768 are ends of their
// ranges and must be accepted.
TEST(Set, PutsValuesWithoutEvents) {
  const Played p = play(
      "open conformal\n"
      "set state.pointedBeam 200\n"
      "set state.rcSeconds 0.1\n"
      "set state.integrationFactor 0.1\n"
      "set state.beamOutput[300] -2.5\n"
      "set state.coincidenceTable[2][0] 255\n"
      "set state.seaState -32768\n"
      "print state.pointedBeam HScroll1.Value state.rcSeconds state.integrationFactor state.beamOutput[300]\n"
      "print state.coincidenceTable[2][0] state.seaState");
  ASSERT_EQ(p.status, Status::ok) << p.err;
  EXPECT_EQ(p.out,
            "state.pointedBeam = 200\nHScroll1.Value = 72\nstate.rcSeconds = 0.100000001\n"
            "state.integrationFactor = 0.10000000000000001\nstate.beamOutput[300] = -2.5\n"
            "state.coincidenceTable[2][0] = 255\nstate.seaState = -32768\n");
}

// A script's changed coincidence entry is the one the next tick samples (I1 of these draws is 3237).
TEST(Set, ACoincidenceEntryTheNextTickSamples) {
  // The accumulators count from 0 and the tables from 1, so table 1 feeds beamAccumulator[0]. Its
  // neighbour still reads 3, which shows that the 200 comes from the set line. The three draws
  // repeat, so every sample of the tick is known.
  const Played p = play(
      "open conformal\n"
      "draws cycle 0.6471 0.2353 0.0079\n"
      "set state.coincidenceTable[1][3237] 200\n"
      "tick\n"
      "expect state.beamAccumulator[0] 200\n"
      "expect state.beamAccumulator[1] 3");
  EXPECT_EQ(p.status, Status::ok) << p.err << p.out;
}

// Inside quotes the script writes a quote as a backslash and a quote, and print writes it back the
// same way. What is printed can thus be used as input again, the blank at the end included.
TEST(Set, TextsOfTheCircularBearingTable) {
  const Played p =
      play("open circular\nset state.bearingTable[3] \"a \\\"b\\\" \"\nprint state.bearingTable[3]");
  ASSERT_EQ(p.status, Status::ok) << p.err;
  EXPECT_EQ(p.out, "state.bearingTable[3] = \"a \\\"b\\\" \"\n");
}

TEST(Draws, FeedTheSessionsSource) {
  ScriptRunner runner;
  std::ostringstream out;
  // A reference to the session's own source, so each next here takes the number a tick would have
  // taken.
  RandomSource& random = runner.application().random;
  // A second source with the same seed says what the seeded sequence should give.
  RandomSource reference(7);
  // ASSERT needs a function that returns nothing, and leaves only this lambda: a line that fails
  // is recorded, and the test goes on.
  const auto run = [&](const char* line) { ASSERT_EQ(runner.run(line, out).status, Status::ok) << line; };
  run("seed 7");
  run("draws 0.25 0.5");
  EXPECT_EQ(random.next(), 0.25);
  EXPECT_EQ(random.next(), 0.5);
  // Once the given draws run out, the seeded sequence starts at its first number: the given draws
  // did not use any of it up.
  EXPECT_EQ(random.next(), reference.next());
  run("draws cycle 0.125 0.75");
  EXPECT_EQ(random.next(), 0.125);
  EXPECT_EQ(random.next(), 0.75);
  // The cycle begins again after its last value.
  EXPECT_EQ(random.next(), 0.125);
  run("draws off");
  // Off drops the cycle in the middle, where 0.75 was due. The sequence goes on with its second
  // number, so the draws of the cycle cost it nothing either.
  EXPECT_EQ(random.next(), reference.next());
}

// The configurations a message names are the model's, all of them: a new one needs no edit in the runner.
TEST(Open, MessagesNameEveryConfiguration) {
  std::string names, usage;
  for (std::size_t i = 0; i < kConfigurations.size(); ++i) {
    // No separator before the first name, " or " before the last and a comma between the others,
    // as the message is worded. The usage line joins the same names with bars.
    names += (i == 0 ? "" : i + 1 == kConfigurations.size() ? " or " : ", ");
    names += nameOf(kConfigurations[i]);
    usage += (i == 0 ? "" : "|");
    usage += nameOf(kConfigurations[i]);
  }
  // Full texts are compared, so the order of the names must be that of kConfigurations too.
  EXPECT_EQ(play("open square").err, "t.vs:1: unknown configuration square (" + names + ")\n");
  EXPECT_EQ(play("tick").err, "t.vs:1: no console is open yet (open " + names + " first)\n");
  EXPECT_EQ(play("open").err, "t.vs:1: usage: open " + usage + "\n");
}

TEST(Open, ClicksTheSelectorLabel) {
  // After open only Form4 counts among the windows, yet Form1 can still be read. Its captions show
  // that the selector's click has run: Label7 carries the waiting text and Label6 is empty.
  const Played p = play(
      "open illumination\n"
      "expect windows Form4\n"
      "expect Form1.Label7.Caption \"BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI\"\n"
      "expect Form1.Label6.Caption \"\"\n"
      "expect form.Caption \"PROGETTO VORNAL PER BASE D'ILLUMINAZIONE \"");
  EXPECT_EQ(p.status, Status::ok) << p.err;
}

TEST(Timers, EachCommandRunsItsOwnTimer) {
  // "tick 0" is accepted and runs nothing. Sixty clocks make a minute but draw no surface, so the
  // clock does not stand in for a tick; and two ticks leave the fzLevel that was set at 5.
  const Played p = play(
      "open conformal\n"
      "tick 0\nexpect surface.count 0\nexpect state.rcSeconds 0\n"
      "clock 60\nexpect Label6.Caption \"   1'\"\nexpect state.clockMinutes 1\nexpect surface.count 0\n"
      "set state.fzLevel 5\ntick 2\nexpect state.fzLevel 5\n");
  EXPECT_EQ(p.status, Status::ok) << p.err;
}

TEST(Timers, TheSessionBudgetRefusesTheLineBeyondIt) {
  ScriptRunner runner;
  // A ceiling set by the caller, which the script may not exceed, unlike the limit of setTickLimit
  // below.
  runner.limitTimerEvents(5);
  std::ostringstream out;
  EXPECT_EQ(runner.run("open circular", out).status, Status::ok);
  EXPECT_EQ(runner.run("tick 3", out).status, Status::ok);
  // 3 and 2 reach the budget of 5 exactly, which is still allowed. Tick, clock and minute draw on
  // the same count.
  EXPECT_EQ(runner.run("clock 2", out).status, Status::ok);
  // Without a number, minute asks for one event, the sixth.
  const LineResult over = runner.run("minute", out);
  EXPECT_EQ(over.status, Status::overTickLimit);
  EXPECT_NE(over.message.find("limit of 5 timer ticks"), std::string::npos) << over.message;
  // The script cannot lift a bound its caller set.
  const LineResult raised = runner.run("maxticks 6", out);
  // Refused as a line that cannot be carried out, not as a budget used up.
  EXPECT_EQ(raised.status, Status::unreadable);
  EXPECT_EQ(raised.message, "maxticks: 6 is over the ceiling of 5 that this run allows");
}

// A ceiling (--max-ticks) the script's maxticks lowers; raising it again stays under the ceiling.
TEST(Timers, AScriptLowersTheCeilingButNeverRaisesIt) {
  ScriptRunner runner;
  runner.limitTimerEvents(4);
  std::ostringstream out;
  EXPECT_EQ(runner.run("open conformal", out).status, Status::ok);
  // Too high a value is refused outright, not quietly lowered to the ceiling; the limit stays 4,
  // as the next message shows.
  EXPECT_EQ(runner.run("maxticks 1000000", out).status, Status::unreadable);
  // The advice names only --max-ticks here. A maxticks line could not help above the ceiling, so
  // it is left out, unlike in the reports of the WholeFile table.
  EXPECT_EQ(runner.run("tick 5", out).message,
            "tick 5 would pass the file's limit of 4 timer ticks (tick, clock and minute together, 0 run so "
            "far); raise it with --max-ticks N");
  EXPECT_EQ(runner.run("maxticks 2", out).status, Status::ok);
  // The whole command is refused before its first tick. The last line proves it: had two ticks run
  // here, three more would make 5 and pass the limit of 4.
  EXPECT_EQ(runner.run("tick 3", out).status, Status::overTickLimit);
  EXPECT_EQ(runner.run("maxticks 4", out).status, Status::ok);
  EXPECT_EQ(runner.run("tick 3", out).status, Status::ok);
}

// The limit of the command line, which the script's maxticks sets again.
TEST(Timers, TheTickLimitIsTheCallersUntilTheScriptSetsIt) {
  ScriptRunner runner;
  // Only a starting limit: the script's "maxticks 5" below may go above it, which limitTimerEvents
  // would forbid.
  runner.setTickLimit(2);
  std::ostringstream out;
  EXPECT_EQ(runner.run("open conformal", out).status, Status::ok);
  EXPECT_EQ(runner.run("tick 3", out).status, Status::overTickLimit);
  EXPECT_EQ(runner.run("maxticks 5", out).status, Status::ok);
  EXPECT_EQ(runner.run("tick 3", out).status, Status::ok);
  // Three have run, and three more would make 6. Nothing of the command is carried out, so the 2
  // asked for next still fit and end exactly on 5.
  EXPECT_EQ(runner.run("tick 3", out).status, Status::overTickLimit);
  EXPECT_EQ(runner.run("tick 2", out).status, Status::ok);
}

// A long command reports each tick as it goes; the report comes before the work is done, not after.
TEST(Timers, ProgressFollowsEachTick) {
  ScriptRunner runner;
  std::vector<std::pair<std::uint64_t, int>> seen;  // done, the clock's seconds at the report
  // Set before open, yet it reads the console: this works because only the clock command reports,
  // and by then the console exists.
  runner.progress = [&](const TimerProgress& p) {
    EXPECT_EQ(p.command, "clock");
    EXPECT_EQ(p.total, 3u);
    seen.emplace_back(p.done, runner.application().console->state.clockSeconds);
  };
  std::ostringstream out;
  ASSERT_EQ(runner.run("open conformal", out).status, Status::ok);
  ASSERT_EQ(runner.run("clock 3", out).status, Status::ok);
  // Three ticks give four reports. The first comes with nothing done and the clock at 0; each
  // later one comes after its tick, so the count done and the clock's seconds agree.
  EXPECT_EQ(seen, (std::vector<std::pair<std::uint64_t, int>>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

// ---- Input that is no scenario, and the tick limit: their own exit statuses and exact reports.

struct Outcome {
  std::string script;
  Status status;
  // The whole of the error output, line end included; an empty text means that nothing may be
  // written.
  std::string report;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << o.script;
}

class WholeFile : public ::testing::TestWithParam<Outcome> {};

TEST_P(WholeFile, EndsWithItsStatusAndReport) {
  const Played p = play(GetParam().script);
  EXPECT_EQ(p.status, GetParam().status) << p.err;
  // Compared exactly, so a second report or a stray warning fails as well.
  EXPECT_EQ(p.err, GetParam().report);
}

// There is no line number in it, since the fault is the file as a whole. A file without a command
// is not a pass: it would otherwise look like a check that succeeded.
const std::string kNothingChecked =
    "t.vs: no command in the file (only blank lines and comments), so nothing was checked\n";

// The text with \x00 is given its length of 16, or it would end at the zero byte; "open conf"
// fills nine columns, so the report says 10. Long words are echoed to 64 characters with their
// full length. In the limit rows 3 and 2 use up 5, so minute fails; 100001 clocks need maxticks,
// as the default is 100000, and give 1666 full minutes. A comment of kLongestLine bytes passes and
// one byte more does not; a CR before the line end is not counted.
INSTANTIATE_TEST_SUITE_P(
    Statuses, WholeFile,
    ::testing::Values(
        Outcome{"", Status::notAScenario, kNothingChecked},
        Outcome{"# nothing but a comment\n\n   \n", Status::notAScenario, kNothingChecked},
        Outcome{"\xef\xbb\xbf# a mark, then a comment\n", Status::notAScenario, kNothingChecked},
        Outcome{"\xef\xbb\xbf\n\t\r\n", Status::notAScenario, kNothingChecked},
        Outcome{"\xef\xbb\xbfopen conformal\nexpect windows Form2\n", Status::ok, ""},
        Outcome{
            std::string("open conf\0ormal\n", 16), Status::unreadable,
            "t.vs:1: a control character \\x00 at column 10 (U+0000; write only blanks, tabs and printable "
            "characters)\n"},
        Outcome{
            "open conformal\n\ftick\n", Status::unreadable,
            "t.vs:2: a control character \\x0c at column 1 (U+000C; write only blanks, tabs and printable "
            "characters)\n"},
        Outcome{"open conformal\nclick " + std::string(1'000'000, 'x'), Status::unreadable,
                "t.vs:2: Form2 has no control named " + std::string(64, 'x') + "... (1000000 characters)\n"},
        Outcome{
            "open conformal\ntick 2147483647\n", Status::overTickLimit,
            "t.vs:2: tick 2147483647 would pass the file's limit of 100000 timer ticks (tick, clock and "
            "minute together, 0 run so far); raise it with --max-ticks N or with a line maxticks N before "
            "this one\n"},
        Outcome{"maxticks 5\nopen conformal\ntick 3\nclock 2\nminute\n", Status::overTickLimit,
                "t.vs:5: minute 1 would pass the file's limit of 5 timer ticks (tick, clock and minute "
                "together, 5 run so far); raise it with --max-ticks N or with a line maxticks N before this "
                "one\n"},
        Outcome{"maxticks 100001\nopen conformal\nclock 100001\nexpect state.clockMinutes 1666\n", Status::ok,
                ""},
        Outcome{"maxticks -1\n", Status::unreadable,
                "t.vs:1: maxticks: -1 is outside 0..9223372036854775807\n"},
        Outcome{"maxticks\n", Status::unreadable, "t.vs:1: usage: maxticks N\n"},
        // Lines up to the bound, with or without a CR LF end, and one byte past it.
        Outcome{"#" + std::string(kLongestLine - 1, ' ') + "\nopen conformal\n", Status::ok, ""},
        Outcome{"#" + std::string(kLongestLine - 1, ' ') + "\r\nopen conformal\r\n", Status::ok, ""},
        Outcome{"open conformal\n#" + std::string(kLongestLine, ' ') + "\n", Status::unreadable,
                "t.vs:2: line longer than 1048576 bytes (1 MiB); a scenario line is a command, not data\n"},
        // Far past the bound and without a line end; each process CTest starts builds this table, so no more
        // than the refusal needs.
        Outcome{"open conformal\nclick " + std::string(kLongestLine + kLongestLine / 10, 'x'),
                Status::unreadable,
                "t.vs:2: line longer than 1048576 bytes (1 MiB); a scenario line is a command, not data\n"},
        // CR LF line ends; a CR of its own is no blank.
        Outcome{"open conformal\r\nexpect windows Form2\r\n", Status::ok, ""},
        Outcome{
            "open conformal\ntick\r2\n", Status::unreadable,
            "t.vs:2: a control character \\x0d at column 5 (U+000D; write only blanks, tabs and printable "
            "characters)\n"},
        // An expectation of a long text shows both values where they first differ, with their lengths.
        Outcome{"open circular\nset state.bearingTable[0] \"" + std::string(200, 'A') + "B\"\n" +
                    "expect state.bearingTable[0] \"" + std::string(200, 'A') + "C\"\n",
                Status::failed,
                "t.vs:3: expected state.bearingTable[0] = \"..." + std::string(63, 'A') +
                    "C\" (201 characters), got \"..." + std::string(63, 'A') + "B\" (201 characters)\n"},
        Outcome{"open conformal\nexpect Label6.Caption \"" + std::string(1'000'000, 'x') + "\"\n",
                Status::failed,
                "t.vs:2: expected Label6.Caption = \"" + std::string(64, 'x') +
                    "...\" (1000000 characters), got \"\"\n"}),
    testing_support::PrintedName());

// Reading stops at the line bound: an endless input without a line end (/dev/zero, a FIFO) ends at once.
TEST(LineBound, AnEndlessLineIsReadOnlyToTheBound) {
  struct Endless : std::streambuf {
    // Counts the bytes handed out, as each call of underflow gives one.
    std::size_t given = 0;
    char zero = '\0';
    int_type underflow() override {
      ++given;
      // A window of a single byte, used up by one read, so the stream has to come back here for
      // the next.
      setg(&zero, &zero, &zero + 1);
      return traits_type::to_int_type(zero);
    }
  } endless;
  std::istream in(&endless);
  ScriptRunner runner;
  std::ostringstream out, err;
  // The zero bytes would be refused as control characters too, but the length is what gets
  // reported: the bound is met before the contents are looked at.
  EXPECT_EQ(runScript(runner, in, "zero", out, err), Status::unreadable);
  EXPECT_EQ(err.str(),
            "zero:1: line longer than 1048576 bytes (1 MiB); a scenario line is a command, not data\n");
  // Leaves two bytes beyond the bound for finding out that the line goes on. A reader that waited
  // for the line end would never return.
  EXPECT_LE(endless.given, kLongestLine + 2);
}

// Output that cannot be written is a line that was not carried out, not a pass.
TEST(Output, AWriteErrorEndsTheFile) {
  struct Full : std::streambuf {
    // There is no buffer behind the stream, so the first character written comes here, and the
    // end-of-file answer puts the stream into its failed state.
    int_type overflow(int_type) override { return traits_type::eof(); }
  } full;
  std::ostream out(&full);
  std::istringstream in("open conformal\nprint windows\nprint windows\n");
  ScriptRunner runner;
  std::ostringstream err;
  EXPECT_EQ(runScript(runner, in, "t.vs", out, err), Status::unreadable);
  EXPECT_EQ(err.str(), "t.vs:2: cannot write the output\n");
}

// A file name is shown as every echoed word is: a terminal neither runs what it holds nor breaks the line.
TEST(FileName, IsEscapedInTheReport) {
  ScriptRunner runner;
  std::istringstream in("frob\n");
  std::ostringstream out, err;
  // Raw, the first part of this name would set a terminal's window title, and its line end would
  // split the report in two. Each such byte is written as \x and two digits instead.
  EXPECT_EQ(runScript(runner, in, "a\x1b]0;title\x07\nb.vs", out, err), Status::unreadable);
  EXPECT_EQ(err.str(), "a\\x1b]0;title\\x07\\x0ab.vs:1: unknown command frob\n");
}

// ---- A recording cut short (killed, a full disk) has no closing expectations: it plays, and says so.

struct Ending {
  // Used as the test's suffix by the last argument of the instantiation, so it must hold only
  // letters, digits and underscores.
  const char* name;
  std::string script;
  Status status;
};

void PrintTo(const Ending& e, std::ostream* os) {
  *os << e.name;
}

class RecordingEnding : public testing::TestWithParam<Ending> {};

// The mark of a recording. The same script without it is taken as written by hand, and owes no
// closing expectations.
constexpr const char* kHeader = "# vornal 1.0.0 recording, 2026-12-25T12:00:00Z, screen 1920x1080";

TEST_P(RecordingEnding, UncheckedOnlyWhenARecordingHasNoExpectation) {
  const Ending& e = GetParam();
  const Played p = play(e.script);
  EXPECT_EQ(p.status, e.status) << p.err;
  // Holds in both directions: the warning must be there for an unchecked recording and must be
  // absent from every other case.
  EXPECT_EQ(p.err.find("without its closing expectations") != std::string::npos,
            e.status == Status::unchecked)
      << p.err;
  // The window's replay reads the same file the same way, for its title at the end.
  const ReplayRead read = parseReplayScript("t.vs", e.script);
  // Stops before the next line reads through script.
  ASSERT_TRUE(read.script) << read.problem;
  EXPECT_EQ(read.script->cutShort, e.status == Status::unchecked);
}

// A count in the closing comment is compared with the expectations that follow: 3 announced and 1
// present is cut short, 1 and 1 is whole. Where no count is given, one expectation is enough. The
// header counts only on the first line; after "seed 1" it is a plain comment, so that file passes
// with nothing expected.
INSTANTIATE_TEST_SUITE_P(
    Files, RecordingEnding,
    testing::Values(
        Ending{"Cut", std::string(kHeader) + "\nseed 1\nopen circular\ntick 3\n", Status::unchecked},
        Ending{"CutWithCrLf", std::string(kHeader) + "\r\nseed 1\r\nopen circular\r\n", Status::unchecked},
        Ending{"OnlyItsHeaderAndSeed", std::string(kHeader) + "\nseed 1\nopen circular\n", Status::unchecked},
        Ending{"Whole",
               std::string(kHeader) + "\nseed 1\nopen circular\ntick 3\nexpect state.clockSeconds 0\n",
               Status::ok},
        Ending{"CutAmongItsExpectations",
               std::string(kHeader) + "\nopen circular\n# the state at the close: 3 expectations\n"
                                      "expect state.clockSeconds 0\n",
               Status::unchecked},
        Ending{"WholeWithItsCount",
               std::string(kHeader) + "\nopen circular\n# the state at the close: 1 expectations\n"
                                      "expect state.clockSeconds 0\n",
               Status::ok},
        Ending{
            "OlderWithoutACount",
            std::string(kHeader) + "\nopen circular\n# the state at the close\nexpect state.clockSeconds 0\n",
            Status::ok},
        Ending{"HandWritten", "seed 1\nopen circular\ntick 3\n", Status::ok},
        Ending{"HeaderPastTheFirstLine", "seed 1\n" + std::string(kHeader) + "\nopen circular\n",
               Status::ok}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornal::script
