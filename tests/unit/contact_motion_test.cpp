// A contact's motion and the ratio its hydrophones hear, as a watch would check them on the plot.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "contacts/motion.h"
#include "model/sonar_equation.h"

namespace vornal {
namespace {

// The name becomes the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SpeedCase {
  std::string name;
  double knots, level;
};

void PrintTo(const SpeedCase& c, std::ostream* os) {
  *os << c.knots << " kn";
}

class TargetLevel : public ::testing::TestWithParam<SpeedCase> {};

// Between entries the level is linear in speed: 12.5 kn is halfway from 27 at 10 kn to 38 at 15
// kn, so 32.5. Beyond either end the nearest entry holds.
TEST_P(TargetLevel, FromTheCalculatorsTable) {
  EXPECT_DOUBLE_EQ(targetLevelAtSpeed(GetParam().knots), GetParam().level);
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, TargetLevel,
    ::testing::Values(SpeedCase{"stopped_as_the_slowest", 0, 27}, SpeedCase{"slowest_entry", 10, 27},
                      SpeedCase{"between_10_and_15", 12.5, 32.5}, SpeedCase{"entry_15", 15, 38},
                      SpeedCase{"between_20_and_25", 22.5, 48}, SpeedCase{"fastest_entry", 25, 51},
                      SpeedCase{"beyond_as_the_fastest", 40, 51}),
    [](const auto& info) { return info.param.name; });

// The start lists range, bearing, course, speed and an explicit ratio, left empty because motion
// does not use it.
struct MotionCase {
  std::string name;
  Contact start;
  double seconds;
  double rangeKm, bearingDeg;
};

void PrintTo(const MotionCase& c, std::ostream* os) {
  *os << c.name;
}

class ContactMotion : public ::testing::TestWithParam<MotionCase> {};

// Course is where the contact heads, bearing where it is seen from the array. On bearing 90 and
// course 270 it closes, 20 - 18.52 = 1.48 km. The one from port starts 18.52 km west and north,
// runs 37.04 km east, and ends at the same range on bearing 45.
TEST_P(ContactMotion, MovesAlongItsCourse) {
  Contact c = GetParam().start;
  moveContact(c, GetParam().seconds);
  EXPECT_NEAR(c.rangeKm, GetParam().rangeKm, 1e-9);
  EXPECT_NEAR(c.bearingDeg, GetParam().bearingDeg, 1e-9);
}

// 10 kn for an hour is 18.52 km.
INSTANTIATE_TEST_SUITE_P(
    Courses, ContactMotion,
    ::testing::Values(MotionCase{"closing_head_on", {20, 90, 270, 10, {}}, 3600, 1.48, 90},
                      MotionCase{"opening", {1, 180, 180, 10, {}}, 3600, 19.52, 180},
                      MotionCase{"crossing_ahead", {18.52, 0, 90, 10, {}}, 3600, 18.52 * std::sqrt(2.0), 45},
                      MotionCase{"crossing_the_bow_from_port",
                                 {18.52 * std::sqrt(2.0), 315, 90, 20, {}},
                                 3600,
                                 18.52 * std::sqrt(2.0),
                                 45},
                      MotionCase{"stopped", {3, 123.5, 0, 0, {}}, 3600, 3, 123.5}),
    [](const auto& info) { return info.param.name; });

// Range, speed and sea state would each shift a computed ratio; a given one comes back untouched.
TEST(ContactSnr, ExplicitLevelWhateverTheRange) {
  const Contact c{250, 10, 0, 25, -7.5};
  EXPECT_DOUBLE_EQ(contactSnrDb(c, 5, 10, 1), -7.5);
}

// The equation's ratio falls with range by the propagation law and the absorption, and with the sea state.
TEST(ContactSnr, FallsWithRangeAndSeaState) {
  // Equal speeds mean equal target levels, which cancel in the differences below.
  const Contact near{1, 0, 0, 10, {}}, far{10, 0, 0, 10, {}};
  const SonarTerms t = sonarTerms(27, 0, 1);
  // From 1 to 10 km the logarithm of range grows by 1, so the loss grows by the law's 20 plus
  // absorption over the 9 km between.
  EXPECT_NEAR(contactSnrDb(near, 0, 20, 1) - contactSnrDb(far, 0, 20, 1), 20 + 9 * t.absorption, 1e-9);
  EXPECT_NEAR(contactSnrDb(near, 0, 10, 1) - contactSnrDb(far, 0, 10, 1), 10 + 9 * t.absorption, 1e-9);
  EXPECT_GT(contactSnrDb(near, 0, 20, 1), contactSnrDb(near, 5, 20, 1));
  // The calculator's default law (spherical) while none is chosen.
  EXPECT_DOUBLE_EQ(contactSnrDb(far, 0, 0, 1), contactSnrDb(far, 0, 20, 1));
}

}  // namespace
}  // namespace vornal
