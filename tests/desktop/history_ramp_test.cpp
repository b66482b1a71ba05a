// The history's two colour ramps over the level codes: each runs from its dark end (the weakest code) to
// its bright end (the strongest), its lightness rising at every step from weak to strong; the uniform one
// rises evenly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include <QColor>

#include "desktop/history_ramp.h"
#include "tests/unit/case_names.h"

namespace vornal::desktop {
namespace {

struct Ramp {
  const char* name;
  HistoryRamp ramp;
  QRgb weakest, strongest;
  // The bound on unevenness: at 2.5, no step between neighbouring codes may exceed two and a half
  // times the mean step.
  double largestStepOverMean;  // of the lightness steps
};

void PrintTo(const Ramp& r, std::ostream* os) {
  *os << r.name;
}

// CIE L* of an sRGB colour.
double lightness(QRgb c) {
  // Undoes the sRGB curve for one channel of 0..255: 10 gives s = 0.039 and takes the straight
  // part, 11 gives 0.043 and takes the power.
  const auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double y = 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
  // The two branches meet at the threshold, where both give 8, so the lightness has no jump there
  // that could pass for a step of the ramp.
  return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

class HistoryRampColours : public testing::TestWithParam<Ramp> {};

TEST_P(HistoryRampColours, RunFromTheWeakestsDarkToTheStrongestsBright) {
  const Ramp& e = GetParam();
  const RampColours& colours = rampColours(e.ramp);
  // The masks drop the alpha byte, so red, green and blue alone decide.
  EXPECT_EQ(colours.back() & 0xFFFFFF, e.weakest & 0xFFFFFF);
  EXPECT_EQ(colours.front() & 0xFFFFFF, e.strongest & 0xFFFFFF);
  std::vector<double> steps;
  // Code 0 is the strongest, so the walk starts at the highest code and goes to the next stronger
  // one each time; it stops at 1 because the body reads code - 1.
  for (std::size_t code = kRampCodes - 1; code > 0; --code) {
    const double step = lightness(colours[code - 1]) - lightness(colours[code]);
    EXPECT_GE(step, 0) << "code " << code - 1;
    steps.push_back(step);
  }
  // The steps sum to the difference between the two ends, so dividing that by their number gives
  // the mean.
  const double mean =
      (lightness(colours.front()) - lightness(colours.back())) / static_cast<double>(steps.size());
  EXPECT_LE(*std::max_element(steps.begin(), steps.end()), e.largestStepOverMean * mean);
}

INSTANTIATE_TEST_SUITE_P(Ramps, HistoryRampColours,
                         testing::Values(Ramp{"uniform", HistoryRamp::uniform, qRgb(0x44, 0x01, 0x54),
                                              qRgb(0xFD, 0xE7, 0x25), 2.5},
                                         Ramp{"console", HistoryRamp::console, qRgb(0x00, 0x80, 0x00),
                                              qRgb(0xFF, 0xFF, 0x00), 2.5}),
                         testing_support::PrintedName());

struct Contrast {
  const char* name;
  // A smaller code is a stronger level, so strong is the lower number of the two.
  std::uint8_t strong, weak;
  std::uint8_t code;
  std::size_t fullCode;  // the code of the whole ramp whose colour it takes
};

void PrintTo(const Contrast& c, std::ostream* os) {
  *os << c.name;
}

class HistoryContrast : public testing::TestWithParam<Contrast> {};

TEST_P(HistoryContrast, SpreadsTheRampOverTheRangeShown) {
  const Contrast& c = GetParam();
  for (const HistoryRamp ramp : {HistoryRamp::uniform, HistoryRamp::console})
    EXPECT_EQ(contrastColours(ramp, c.strong, c.weak)[c.code], rampColours(ramp)[c.fullCode]);
}

// Codes within the range are stretched over 0..219: 100 in 50..150 lies half way, 0.5 * 219 =
// 109.5, and 110 is expected. Codes outside take the colour of the nearer end: 10 gives that of 0,
// 200 that of 219.
INSTANTIATE_TEST_SUITE_P(Ranges, HistoryContrast,
                         testing::Values(Contrast{"whole_range_is_the_ramp", 0, 219, 77, 77},
                                         Contrast{"stronger_than_the_range", 50, 150, 10, 0},
                                         Contrast{"the_strong_end", 50, 150, 50, 0},
                                         Contrast{"halfway", 50, 150, 100, 110},
                                         Contrast{"the_weak_end", 50, 150, 150, 219},
                                         Contrast{"weaker_than_the_range", 50, 150, 200, 219}),
                         testing_support::PrintedName());

}  // namespace
}  // namespace vornal::desktop
