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

#include <zlib.h>

#include "history/beam_history.h"
#include "history/history_png.h"

namespace vornal::history {
namespace {

// Follows a beam's level from its one-byte code, through the ring of rows and its compressed
// blocks, to the PNG picture. The ring tests record rows computed from tick and beam and recompute
// them on reading, so that no copy of the data is needed even for four hours. Rows are addressed
// by age, with 0 the newest, while ticks count from 1 and run on after old rows are dropped. The
// picture tests take the file apart with their own chunk reader and zlib, and compare its pixels
// with the ring's codes.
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
  // The tolerance is half a hundredth plus a little for float rounding: 1.62589204 takes code 66,
  // which must read back between 1.6209 and 1.6309. NaN has no distance to anything, so it is held
  // against kNoBarLevel.
  EXPECT_NEAR(levelOfCode(levelCode(c.level)), std::isnan(c.level) ? kNoBarLevel : c.level, 0.00501);
}

// No bar and NaN share code 213, so the two cannot be told apart once stored.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelCodeTest,
    testing::Values(CodeCase{"floor", kLevelFloor, 0}, CodeCase{"ceiling", kLevelCeiling, kWeakestCode},
                    CodeCase{"no_bar", kNoBarLevel, 213}, CodeCase{"rounds_up", 1.62589204f, 66},
                    CodeCase{"rounds_down", 2.8453f, 188}, CodeCase{"not_a_number", std::nanf(""), 213}),
    [](const testing::TestParamInfo<CodeCase>& info) { return std::string(info.param.name); });

// The code has to fit a byte, so a level beyond either end is held at that end rather than
// wrapping round.
TEST(LevelCodeTest, LevelsOutsideTheClampsTakeTheNearestEnd) {
  EXPECT_EQ(levelCode(0.2f), 0);
  EXPECT_EQ(levelCode(40.0f), kWeakestCode);
}

std::array<float, kHistoryBeams> levelsOf(float first) {
  std::array<float, kHistoryBeams> levels{};
  // The ramp starts again every 200 beams: beam 288 gets step 88, that is first + 0.88, the value
  // the ring test looks for at its last beam.
  for (int c = 0; c < kHistoryBeams; ++c)
    levels[static_cast<std::size_t>(c)] = first + 0.01f * static_cast<float>(c % 200);
  return levels;
}

TEST(BeamHistoryTest, DropsTheOldestRowOnceFull) {
  // Five rows go into room for three, so ticks 3, 4 and 5 remain, found at ages 2, 1 and 0.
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
  // Tick numbers survive the dropping of rows: the newest is still tick 5, at 5 * 800 / 14000 =
  // 0.286 s.
  EXPECT_DOUBLE_EQ(h.secondsOf(0), 5 * 800 / 14000.0);
}

TEST(BeamHistoryTest, RefusesARowOfTooFewLevels) {
  BeamHistory h(2);
  const std::vector<float> shortRow(100, 2.0f);
  EXPECT_THROW(h.record(shortRow), std::invalid_argument);
  // A refused row must leave nothing behind, not even a counted empty row.
  EXPECT_EQ(h.rows(), 0u);
}

// A row whose every code depends on its tick and beam, so that a row read from the wrong tick, block or
// place in a block differs.
std::uint8_t codeAt(std::uint64_t tick, int beam) {
  // The modulo keeps the codes at 0 to 219. Tick 10, beam 2 gives 70 + 26 + 4 = 100. The tick / 5
  // * beam term changes the pattern along the row every five ticks, so rows are not mere shifts of
  // one another.
  return static_cast<std::uint8_t>((tick * 7 + static_cast<std::uint64_t>(beam) * 13 + tick / 5 * beam) %
                                   220);
}

// The history numbers its rows itself, so from must be the tick it will give next, 1 for a new
// one. Each code goes in as its level and has to come back as the same code, which also tests the
// round trip.
void recordTicks(BeamHistory& h, std::uint64_t from, std::uint64_t to) {
  std::array<float, kHistoryBeams> levels{};
  for (std::uint64_t tick = from; tick <= to; ++tick) {
    for (int c = 0; c < kHistoryBeams; ++c)
      levels[static_cast<std::size_t>(c)] = static_cast<float>(levelOfCode(codeAt(tick, c)));
    h.record(levels);
  }
}

// Checks the number as well as the codes: the right row under a wrong tick fails too.
bool rowIsTick(const BeamHistory& h, std::size_t back, std::uint64_t tick) {
  const HistoryRow row = h.row(back);
  for (int c = 0; c < kHistoryBeams; ++c) {
    if (row[static_cast<std::size_t>(c)] != codeAt(tick, c)) return false;
  }
  return h.tickOf(back) == tick;
}

TEST(BeamHistoryTest, AFourHourRingHoldsAndReadsBackEveryRowExactly) {
  BeamHistory h;
  // 252,000 ticks of 800 / 14000 s are 14,400 s, four hours.
  ASSERT_EQ(h.capacity(), 252'000u);
  const std::uint64_t ticks = 252'000 + 1'000;  // past full, so that the oldest blocks have gone
  recordTicks(h, 1, ticks);
  ASSERT_EQ(h.rows(), 252'000u);
  // The oldest row left is tick 253,000 - 251,999 = 1,001, at 57.2 s.
  EXPECT_DOUBLE_EQ(h.secondsOf(h.rows() - 1), (ticks - 251'999) * 800 / 14000.0);
  for (std::size_t back = 0; back < h.rows(); ++back)
    ASSERT_TRUE(rowIsTick(h, back, ticks - back)) << back;
  // Once more from the oldest to the newest, as the result must not depend on the reading order.
  // Testing before the decrement ends the unsigned loop after 0 without wrapping.
  for (std::size_t back = h.rows(); back-- > 0;)
    ASSERT_TRUE(rowIsTick(h, back, ticks - back)) << back;
  EXPECT_THROW(h.row(h.rows()), std::out_of_range);
  // The blocks are compressed: far less than the 72.8 MB of codes, even for these busy rows.
  EXPECT_LT(h.heldBytes(), 252'000u * kHistoryBeams / 4);
}

struct BoundaryCase {
  const char* name;
  std::size_t capacity;
  std::uint64_t ticks;
  std::vector<std::uint64_t> read;  // ticks read in this order, jumping between blocks
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << c.name;
}

class BlockBoundaryTest : public testing::TestWithParam<BoundaryCase> {};

TEST_P(BlockBoundaryTest, ReadsTheRowsEitherSideExactly) {
  const BoundaryCase& c = GetParam();
  BeamHistory h(c.capacity);
  recordTicks(h, 1, c.ticks);
  // A tick's age is its distance from the newest tick, so the cases may list only ticks still
  // held, those above ticks - capacity.
  for (const std::uint64_t tick : c.read)
    EXPECT_TRUE(rowIsTick(h, static_cast<std::size_t>(c.ticks - tick), tick)) << tick;
  EXPECT_EQ(h.tickOf(h.rows() - 1), c.ticks - h.rows() + 1);
}

constexpr std::uint64_t B = kBlockRows;

// The oldest tick held is ticks - capacity + 1 once the ring is full: 5B + 3 ticks in a ring of 2B
// + 10 leave 3B - 6 as the oldest, and 2B + 4 in a ring of 10 leave 2B - 5. Both are among the
// ticks read, so a row dropped too early shows.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, BlockBoundaryTest,
    testing::Values(
        // The newest block just full: nothing compressed yet.
        BoundaryCase{"one_full_block_open", 1000, B, {B, 1, B - 1}},
        // The first row of a new block compresses the block before it.
        BoundaryCase{"first_row_after_a_block", 1000, B + 1, {B + 1, B, 1, B + 1, B - 1}},
        BoundaryCase{"between_two_compressed_blocks", 1000, 3 * B - 7, {B, B + 1, 2 * B, 2 * B + 1, B, 1}},
        // Full: the oldest row sits inside a compressed block whose first rows have gone.
        BoundaryCase{"oldest_inside_a_dropped_block",
                     2 * B + 10,
                     5 * B + 3,
                     {5 * B + 3, 3 * B - 6, 3 * B - 5, 3 * B + 1, 4 * B, 4 * B + 1}},
        // A ring shorter than a block still drops its rows one at a time.
        BoundaryCase{"ring_shorter_than_a_block", 10, 2 * B + 4, {2 * B + 4, 2 * B - 5, 2 * B + 1, 2 * B}}),
    [](const testing::TestParamInfo<BoundaryCase>& info) { return std::string(info.param.name); });

struct StrongestCase {
  const char* name;
  // The age of the newest row combined; count goes back in time from there.
  std::size_t newestBack;
  std::size_t count;
  std::vector<std::uint64_t> ticks;  // the ticks whose rows make the combined row
};

void PrintTo(const StrongestCase& c, std::ostream* os) {
  *os << c.name;
}

class StrongestOfTest : public testing::TestWithParam<StrongestCase> {};

TEST_P(StrongestOfTest, EachBeamTakesItsStrongestLevelOfTheTicks) {
  const StrongestCase& c = GetParam();
  BeamHistory h(2 * kBlockRows);
  recordTicks(h, 1, 2 * kBlockRows + 40);  // the oldest rows dropped, the rows across compressed blocks
  const HistoryRow row = strongestOf(h, c.newestBack, c.count);
  for (int beam = 0; beam < kHistoryBeams; ++beam) {
    // A lower code is a stronger level, so the strongest is the minimum and the search starts from
    // the weakest code.
    std::uint8_t want = kWeakestCode;
    for (const std::uint64_t tick : c.ticks)
      want = std::min(want, codeAt(tick, beam));
    ASSERT_EQ(row[static_cast<std::size_t>(beam)], want) << beam;
  }
}

constexpr std::uint64_t kNewest = 2 * kBlockRows + 40;

// The ring holds ticks 41 to kNewest. An age of 2 * kBlockRows - 2 is tick 42, so of the 60 rows
// asked for only 42 and 41 exist, and the count must be cut short without an error.
INSTANTIATE_TEST_SUITE_P(
    Rows, StrongestOfTest,
    testing::Values(
        StrongestCase{"one_tick_is_its_row", 3, 1, {kNewest - 3}},
        StrongestCase{"five_ticks", 0, 5, {kNewest, kNewest - 1, kNewest - 2, kNewest - 3, kNewest - 4}},
        StrongestCase{
            "across_a_block", kNewest - kBlockRows - 1, 3, {kBlockRows + 1, kBlockRows, kBlockRows - 1}},
        StrongestCase{"only_the_ticks_still_held", 2 * kBlockRows - 2, 60, {41, 42}}),
    [](const testing::TestParamInfo<StrongestCase>& info) { return std::string(info.param.name); });

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  // PNG stores its numbers with the highest byte first. The cast to an unsigned byte comes before
  // the widening; a signed char of 0x80 or more would otherwise fill the upper bits with ones.
  for (std::size_t i = 0; i < 4; ++i)
    v = (v << 8) | static_cast<std::uint8_t>(bytes[at + i]);
  return v;
}

// A PNG file's chunks in order, each checked against its CRC.
struct Chunk {
  std::string type;
  std::string data;
};

std::vector<Chunk> chunksOf(const std::string& png) {
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n"));
  std::vector<Chunk> chunks;
  // Twelve bytes are what a chunk takes besides its data: length, type and CRC. IEND has no data
  // and is just that long.
  for (std::size_t at = 8; at + 12 <= png.size();) {
    const std::uint32_t length = bigEndian(png, at);
    // Type and data together, since the CRC covers both but not the length.
    const std::string body = png.substr(at + 4, 4 + length);
    EXPECT_EQ(bigEndian(png, at + 8 + length),
              crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    chunks.push_back({body.substr(0, 4), body.substr(4)});
    at += 12 + length;
  }
  return chunks;
}

// The pixels of a greyPng picture: its image data inflated, each scanline unfiltered (filter None).
std::string pixelsOf(const std::string& png, std::size_t width, std::size_t height) {
  std::string stream;
  for (const Chunk& c : chunksOf(png)) {
    // The data of all IDAT chunks form one zlib stream, so they are joined before inflating.
    if (c.type == "IDAT") stream += c.data;
  }
  // Each scanline has one filter byte before its pixels, hence width + 1.
  std::string scanlines(height * (width + 1), '\0');
  // Goes in as the room available and comes back as the bytes written; the check for equality
  // below shows that the picture has neither fewer nor more rows than expected.
  uLongf length = static_cast<uLongf>(scanlines.size());
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(scanlines.data()), &length,
                       reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size())),
            Z_OK);
  EXPECT_EQ(length, scanlines.size());
  std::string pixels;
  for (std::size_t y = 0; y < height; ++y) {
    // Filter 0 means that the bytes are the pixels themselves; another filter would need the
    // neighbouring pixels to undo.
    EXPECT_EQ(scanlines[y * (width + 1)], '\0');
    pixels += scanlines.substr(y * (width + 1) + 1, width);
  }
  return pixels;
}

TEST(HistoryPngTest, NewestRowOnTopAndEveryLevelCode) {
  BeamHistory h(400);  // over a compressed block of the ring
  for (int t = 0; t < 300; ++t)
    h.record(levelsOf(1.0f + 0.005f * static_cast<float>(t % 100)));
  const std::string png = historyPng(h);
  // The IHDR data start at byte 16, after the 8 of the signature and 4 each of length and type:
  // width first, then height at 20.
  EXPECT_EQ(bigEndian(png, 16), 289u);
  EXPECT_EQ(bigEndian(png, 20), 300u);
  const std::string pixels = pixelsOf(png, kHistoryBeams, 300);
  ASSERT_EQ(pixels.size(), 300u * kHistoryBeams);
  // Scanline and age are the same number, and the grey value is the code itself, with no scaling.
  for (std::size_t back = 0; back < h.rows(); ++back) {
    for (int c = 0; c < kHistoryBeams; ++c)
      ASSERT_EQ(static_cast<std::uint8_t>(pixels[back * kHistoryBeams + static_cast<std::size_t>(c)]),
                h.row(back)[static_cast<std::size_t>(c)])
          << back << " " << c;
  }
}

TEST(HistoryPngTest, CompressesTheRows) {
  BeamHistory h(2000);
  for (int t = 0; t < 2000; ++t)
    h.record(levelsOf(1.0f + 0.005f * static_cast<float>(t % 100)));
  // A tenth of the raw codes is 57,800 bytes; the rows repeat every 100 ticks.
  EXPECT_LT(historyPng(h).size(), 2000u * kHistoryBeams / 10);
}

TEST(HistoryPngTest, TextsGoInTextChunksBeforeTheImageData) {
  BeamHistory h(4);
  h.record(levelsOf(1.5f));
  const PngText texts[] = {{"Console", "BASE CONFORME"}, {"Tick per riga", "5"}};
  const std::vector<Chunk> chunks = chunksOf(historyPng(h, texts));
  ASSERT_EQ(chunks.size(), 5u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "tEXt");
  // The length is given because a plain literal would end at the NUL between keyword and text: 7 +
  // 1 + 13 = 21 bytes.
  EXPECT_EQ(chunks[1].data, std::string("Console\0BASE CONFORME", 21));
  // The literal is split because "\05" would be read as one octal escape instead of a NUL and a 5.
  EXPECT_EQ(chunks[2].data, std::string("Tick per riga\0"
                                        "5",
                                        15));
  EXPECT_EQ(chunks[3].type, "IDAT");
  EXPECT_EQ(chunks[4].type, "IEND");
}

struct BadTextCase {
  const char* name;
  PngText text;
};

void PrintTo(const BadTextCase& c, std::ostream* os) {
  *os << c.name;
}

class BadPngTextTest : public testing::TestWithParam<BadTextCase> {};

TEST_P(BadPngTextTest, IsRefused) {
  BeamHistory h(4);
  h.record(levelsOf(1.5f));
  const PngText texts[] = {GetParam().text};
  EXPECT_THROW(historyPng(h, texts), std::invalid_argument);
}

// PNG allows keywords of 1 to 79 bytes, so 80 is the first length too many. A NUL separates
// keyword and text and cannot stand inside either.
INSTANTIATE_TEST_SUITE_P(Texts, BadPngTextTest,
                         testing::Values(BadTextCase{"empty_keyword", {"", "x"}},
                                         BadTextCase{"keyword_too_long", {std::string(80, 'k'), "x"}},
                                         BadTextCase{"nul_in_text", {"Console", std::string("a\0b", 3)}}),
                         [](const testing::TestParamInfo<BadTextCase>& info) {
                           return std::string(info.param.name);
                         });

// PNG allows no image of zero height, so a history without rows has no picture.
TEST(HistoryPngTest, RefusesAnEmptyPicture) {
  EXPECT_THROW(historyPng(BeamHistory(4)), std::invalid_argument);
}

}  // namespace
}  // namespace vornal::history
