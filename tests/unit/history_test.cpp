// The beams' history: the byte a level is kept in, the ring that drops its oldest row, and the PNG picture
// read back pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "history/beam_history.h"
#include "history/history_png.h"

namespace vornal::history {
namespace {

struct CodeCase {
  const char* name;
  float level;
  int code;
};

void PrintTo(const CodeCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelCodeTest : public testing::TestWithParam<CodeCase> {};

TEST_P(LevelCodeTest, KeepsTheLevelToTheHundredth) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(levelCode(c.level), c.code);
  EXPECT_NEAR(levelOfCode(levelCode(c.level)), std::isnan(c.level) ? kNoBarLevel : c.level, 0.00501);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCodeTest,
    testing::Values(CodeCase{"floor", kLevelFloor, 0}, CodeCase{"ceiling", kLevelCeiling, kWeakestCode},
                    CodeCase{"no_bar", kNoBarLevel, 213}, CodeCase{"rounds_up", 1.62589204f, 66},
                    CodeCase{"rounds_down", 2.8453f, 188}, CodeCase{"not_a_number", std::nanf(""), 213}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

TEST(LevelCodeTest, LevelsOutsideTheClampsTakeTheNearestEnd) {
  EXPECT_EQ(levelCode(0.2f), 0);
  EXPECT_EQ(levelCode(40.0f), kWeakestCode);
}

std::array<float, kHistoryBeams> levelsOf(float first) {
  std::array<float, kHistoryBeams> levels{};
  for (int c = 0; c < kHistoryBeams; ++c)
    levels[static_cast<std::size_t>(c)] = first + 0.01f * static_cast<float>(c % 200);
  return levels;
}

TEST(BeamHistoryTest, DropsTheOldestRowOnceFull) {
  BeamHistory h(3);
  const std::array<float, 5> firsts = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f};
  for (std::size_t t = 0; t < firsts.size(); ++t) {
    h.record(levelsOf(firsts[t]));
    EXPECT_EQ(h.rows(), std::min<std::size_t>(t + 1, 3));
  }
  for (std::size_t back = 0; back < 3; ++back) {
    const float first = firsts[4 - back];
    EXPECT_EQ(h.tickOf(back), 5 - back);
    EXPECT_EQ(h.row(back)[0], levelCode(first)) << back;
    EXPECT_EQ(h.row(back)[288], levelCode(first + 0.88f)) << back;
  }
  EXPECT_THROW(h.row(3), std::out_of_range);
  EXPECT_DOUBLE_EQ(h.secondsOf(0), 5 * 800 / 14000.0);
}

TEST(BeamHistoryTest, RefusesARowOfTooFewLevels) {
  BeamHistory h(2);
  const std::vector<float> shortRow(100, 2.0f);
  EXPECT_THROW(h.record(shortRow), std::invalid_argument);
  EXPECT_EQ(h.rows(), 0u);
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// The pixels of a greyPng picture, from its stored deflate blocks.
std::string pixelsOf(const std::string& png, std::size_t width) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  const std::size_t idat = png.find("IDAT");
  const std::uint32_t length = bigEndian(png, idat - 4);
  const std::string stream = png.substr(idat + 4, length);
  std::string scanlines;
  std::size_t at = 2;
  for (bool last = false; !last;) {
    last = (stream[at] & 1) != 0;
    const std::size_t n = static_cast<std::uint8_t>(stream[at + 1]) |
                          static_cast<std::size_t>(static_cast<std::uint8_t>(stream[at + 2])) << 8;
    scanlines += stream.substr(at + 5, n);
    at += 5 + n;
  }
  std::string pixels;
  for (std::size_t y = 0; y * (width + 1) < scanlines.size(); ++y) {
    EXPECT_EQ(scanlines[y * (width + 1)], '\0');
    pixels += scanlines.substr(y * (width + 1) + 1, width);
  }
  return pixels;
}

TEST(HistoryPngTest, NewestRowOnTopAndEveryLevelCode) {
  BeamHistory h(400);  // over 65535 bytes of scanlines: more than one stored block
  for (int t = 0; t < 300; ++t)
    h.record(levelsOf(1.0f + 0.005f * static_cast<float>(t % 100)));
  const std::string png = historyPng(h);
  EXPECT_EQ(bigEndian(png, 16), 289u);
  EXPECT_EQ(bigEndian(png, 20), 300u);
  const std::string pixels = pixelsOf(png, kHistoryBeams);
  ASSERT_EQ(pixels.size(), 300u * kHistoryBeams);
  for (std::size_t back = 0; back < h.rows(); ++back) {
    for (int c = 0; c < kHistoryBeams; ++c)
      ASSERT_EQ(static_cast<std::uint8_t>(pixels[back * kHistoryBeams + static_cast<std::size_t>(c)]),
                h.row(back)[static_cast<std::size_t>(c)])
          << back << " " << c;
  }
}

TEST(HistoryPngTest, RefusesAnEmptyPicture) {
  EXPECT_THROW(historyPng(BeamHistory(4)), std::invalid_argument);
}

}  // namespace
}  // namespace vornal::history
