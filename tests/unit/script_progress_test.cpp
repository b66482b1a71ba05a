#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <streambuf>
#include <string>

#include "case_names.h"
#include "tools/script/progress_bar.h"

namespace vornal::script {
namespace {

struct ProgressCase {
  TimerProgress progress;
  double elapsed;
  std::size_t width;
  std::string line;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
  *os << c.line;
}

class ProgressLine : public ::testing::TestWithParam<ProgressCase> {};

TEST_P(ProgressLine, ShowsTicksRateAndTimeLeft) {
  const ProgressCase& c = GetParam();
  EXPECT_EQ(progressLine(c.progress, c.elapsed, c.width), c.line);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ProgressLine,
    ::testing::Values(
        // A quarter done in 2 s: 6 s left.
        ProgressCase{
            {"tick", 2500, 10000}, 2.0, 60, "tick [##---------] 2 500 / 10 000  1 250 ticks/s  00:06 left"},
        // The typo the tick limit is for: days to go.
        ProgressCase{{"tick", 8100, 2147483647},
                     1.0,
                     80,
                     "tick [-----------------] 8 100 / 2 147 483 647  8 100 ticks/s  3 d 01:38:41 left"},
        ProgressCase{{"clock", 3599, 7200},
                     1.0,
                     70,
                     "clock [##########-----------] 3 599 / 7 200  3 599 ticks/s  00:02 left"},
        ProgressCase{
            {"minute", 1, 90000}, 1.0, 60, "minute [----------] 1 / 90 000  1 ticks/s  1 d 00:59:59 left"},
        // Too narrow a terminal still gets a bar of ten; no time passed yet, no rate to show.
        ProgressCase{{"tick", 0, 20}, 0.0, 40, "tick [--------------------------] 0 / 20"}),
    testing_support::PrintedName());

// However narrow the terminal, the line keeps within it: it drops the rate, then the counts, before the bar
// gets shorter than ten, and at the last only the command's name is left, cut.
TEST(ProgressLine, NeverWiderThanTheTerminal) {
  const TimerProgress progress{"minute", 8100, 2147483647};
  for (std::size_t width = 0; width <= 120; ++width)
    EXPECT_LE(progressLine(progress, 1.0, width).size(), width) << width;
  EXPECT_EQ(progressLine(progress, 1.0, 41), "minute [----------] 8 100 / 2 147 483 647");
  EXPECT_EQ(progressLine(progress, 1.0, 40), "minute [" + std::string(31, '-') + "]");
  EXPECT_EQ(progressLine(progress, 1.0, 19), "minute [----------]");
  EXPECT_EQ(progressLine(progress, 1.0, 18), "minute");
  EXPECT_EQ(progressLine(progress, 1.0, 3), "min");
}

// A stream that refuses every byte, as a terminal that has gone away does.
struct Refusing : std::streambuf {
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(ProgressBar, DrawsFromASecondOnAndNotesAWriteThatFailed) {
  using Clock = ProgressBar::Clock;
  const Clock::time_point start{};
  std::ostringstream terminal;
  {
    ProgressBar bar(terminal, -1);
    bar.update({"tick", 0, 1000}, start);
    bar.update({"tick", 10, 1000}, start + std::chrono::milliseconds(900));
    EXPECT_EQ(terminal.str(), "");
    bar.update({"tick", 20, 1000}, start + std::chrono::milliseconds(1100));
    EXPECT_FALSE(bar.failed());
  }
  // Without a terminal to ask, 80 columns: a line of 79, then the clearing of the line.
  EXPECT_EQ(terminal.str().size(), 1 + 79 + 3);
  Refusing refusing;
  std::ostream gone(&refusing);
  ProgressBar bar(gone, -1);
  bar.update({"tick", 0, 1000}, start);
  bar.update({"tick", 20, 1000}, start + std::chrono::milliseconds(1100));
  EXPECT_TRUE(bar.failed());
}

}  // namespace
}  // namespace vornal::script
