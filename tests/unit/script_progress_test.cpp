#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vornal::script
