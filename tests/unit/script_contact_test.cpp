// The runner's contact lines: what a refused one says and that it changes nothing, how a contact moves, and
// that a seeded session with contacts plays the same twice.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/script/interpreter.h"

namespace vornal::script {
namespace {

// Runs each line, failing the test at the first that does not pass; what the prints wrote.
std::string runAll(ScriptRunner& runner, const std::vector<std::string>& lines) {
  // One stream collects the prints of all the lines, so the returned text keeps their order.
  std::ostringstream out;
  for (const std::string& line : lines) {
    const LineResult r = runner.run(line, out);
    // An EXPECT does not leave the loop: later lines still run after a failure, each reported with
    // its own text and the runner's reason.
    EXPECT_EQ(r.status, Status::ok) << line << ": " << r.message;
  }
  return out.str();
}

// The known start for each refusal case. What is written here as level 3 is read back as
// contact[1].snr 3.
const std::vector<std::string> kOneContact = {"open circular",
                                              "contact add 1 range 6 bearing 30 course 270 speed 12 level 3"};

struct BadContact {
  std::string name, line, words;
};

// googletest finds this by argument lookup and shows the script line for a failing case instead of
// the raw bytes of the struct.
void PrintTo(const BadContact& c, std::ostream* os) {
  *os << c.line;
}

class RefusedContact : public ::testing::TestWithParam<BadContact> {};

// Status 2 with its reason, and the contacts as they were.
TEST_P(RefusedContact, SaysWhyAndChangesNothing) {
  ScriptRunner runner;
  // A new runner with contact 1 for each case, so one refusal cannot colour the next.
  runAll(runner, kOneContact);
  std::ostringstream out;
  const LineResult r = runner.run(GetParam().line, out);
  EXPECT_EQ(r.status, Status::unreadable);
  EXPECT_NE(r.message.find(GetParam().words), std::string::npos) << r.message;
  EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
  // Reading every value back proves that a line is applied whole or not at all. In "contact set 1
  // range 2 bearing nan" the range is good and comes first, yet it must still be 6 afterwards; the
  // count of 1 shows that a refused add placed nothing.
  runAll(runner, {"expect contacts 1", "expect contact[1].range 6", "expect contact[1].bearing 30",
                  "expect contact[1].course 270", "expect contact[1].speed 12", "expect contact[1].snr 3"});
}

// Bad values stand after good ones in several rows, so that a half-applied line would show. 1e999
// is too large for a double and is told as not finite, like inf. The last argument makes each name
// the test's suffix, which is why the names hold only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusedContact,
    ::testing::Values(BadContact{"ninth", "contact add 9 range 1 bearing 0 course 0 speed 0", "outside 1..8"},
                      BadContact{"number_zero", "contact remove 0", "outside 1..8"},
                      BadContact{"number_not_whole", "contact set 1.5 bearing 3", "not a whole number"},
                      BadContact{"bearing_infinite", "contact set 1 bearing inf", "not a finite number"},
                      BadContact{"bearing_nan", "contact set 1 range 2 bearing nan", "not a finite number"},
                      BadContact{"range_infinite", "contact add 2 range 1e999 bearing 0 course 0 speed 0",
                                 "not a finite number"},
                      BadContact{"range_zero", "contact set 1 bearing 10 range 0", "not above 0"},
                      BadContact{"speed_negative", "contact set 1 bearing 50 speed -1", "negative"},
                      BadContact{"already_there", "contact add 1 range 1 bearing 0 course 0 speed 0",
                                 "already in the water"},
                      BadContact{"not_there", "contact set 2 bearing 10", "not in the water"},
                      BadContact{"remove_not_there", "contact remove 3", "not in the water"},
                      BadContact{"add_without_speed", "contact add 2 range 1 bearing 0 course 0",
                                 "needs its speed"},
                      BadContact{"word_twice", "contact set 1 bearing 10 bearing 20", "given twice"},
                      BadContact{"unknown_word", "contact set 1 depth 10", "not range, bearing"},
                      BadContact{"odd_words", "contact set 1 bearing", "in pairs"},
                      BadContact{"unknown_verb", "contact move 1 bearing 3", "usage"}),
    [](const auto& info) { return info.param.name; });

TEST(Contact, ReadBackAndRemoved) {
  ScriptRunner runner;
  runAll(runner, kOneContact);
  // Angles are brought into one turn: -90 becomes 270 and 370 becomes 10. Number 4 is free to use
  // while 2 and 3 are empty, and removing 1 does not renumber it.
  runAll(runner, {"contact add 4 range 2 bearing -90 course 370 speed 0", "expect contacts 2",
                  "expect contact[4].bearing 270", "expect contact[4].course 10", "contact remove 1",
                  "expect contacts 1"});
  std::ostringstream out;
  // Reading a contact that was removed is refused, not answered with its last range.
  EXPECT_EQ(runner.run("print contact[1].range", out).status, Status::unreadable);
}

// 175 ticks are 10 s: at 10 kn a contact closing head-on comes 51.44 m nearer, its bearing unchanged.
TEST(Contact, MovesInRealTime) {
  ScriptRunner runner;
  // Course 180 from bearing 0 points straight back at the console. Range is in kilometres: 10 kn
  // is 5.1444 m/s, so 10 s take off 0.051444 and leave 9.948556, held here to a millimetre.
  runAll(runner, {"open conformal", "contact add 1 range 10 bearing 0 course 180 speed 10", "tick 175",
                  "expect contact[1].range 9.948556 ~0.000001", "expect contact[1].bearing 0 ~1e-9"});
}

std::string session(const std::string& bearing) {
  ScriptRunner runner;
  // Contact 1 is gone for the last five ticks, so its bearing can show only through what the
  // earlier 25 ticks left behind. Contact 5 gets the same lines whatever the argument.
  return runAll(runner, {"seed 77", "open illumination", "select Combo2 \"RC=0,1\"",
                         "contact add 1 range 3 bearing " + bearing + " course 90 speed 20",
                         "contact add 5 range 9 bearing 300 course 0 speed 5 level -2", "tick 20",
                         "contact set 5 bearing 310", "tick 5", "contact remove 1", "tick 5",
                         "print state.snrDb state.beamOutput[100] state.beamOutput[150] contact[5].range"});
}

TEST(Contact, ASeededSessionPlaysTheSameTwice) {
  // Each call has a runner of its own, so the equality rests on the seed and the lines alone.
  EXPECT_EQ(session("20"), session("20"));
  // Guards the line above: if contacts had no effect on the printed values, equal sessions would
  // prove nothing.
  EXPECT_NE(session("20"), session("21"));
}

// A contact taken out before any tick drew for it leaves the session exactly as one that never had it.
TEST(Contact, NoneInTheWaterIsTheConsoleAsItWas) {
  const std::vector<std::string> after = {"tick 12",
                                          "print state.snrDb state.beamOutput[140] state.beamOutput[4]"};
  // Neither runner is given a seed; both start from the same default, which the comparison depends
  // on.
  ScriptRunner plain, placed;
  runAll(plain, {"open circular"});
  runAll(placed, {"open circular", "contact add 2 range 1 bearing 10 course 0 speed 3", "contact remove 2"});
  EXPECT_EQ(runAll(plain, after), runAll(placed, after));
}

}  // namespace
}  // namespace vornal::script
