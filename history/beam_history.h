// What the beams showed: the display levels of the last ticks, a row of 289 one-byte codes per processing
// tick with the tick's number (1 the first tick the history saw), in a ring that drops the oldest row once
// full. Rows are kept in blocks of kBlockRows: the newest block as it is, every full block compressed by
// zlib, so that a four-hour watch costs a few megabytes instead of 73.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "model/display_beams.h"

namespace vornal::history {

inline constexpr int kHistoryBeams = kLastDisplayBeam + 1;

// The program keeps a watch, four hours: 252 000 ticks of 800 / 14 000 s are 14 400 s.
inline constexpr std::size_t kProgramCapacity = 252'000;

// Rows a compressed block holds: about 74 kB of codes, compressed in well under a millisecond once every
// 15 s of signal.
inline constexpr std::size_t kBlockRows = 256;

// A display level leaves a tick between kLevelFloor (0.97) and kLevelCeiling (3.16), the no-bar level 3.1
// among them: a byte holds it to the hundredth, code = round((level - 0.97) * 100), 0..219, and a level
// reads back as 0.97 + code / 100, within 0.005 of what the tick drew (a tick's bar moves by 1500 twips a
// level, so a hundredth is 15 twips, one pixel at 96 dpi). A level outside the clamps (never left by a tick)
// takes the nearest end, a NaN the no-bar code.
std::uint8_t levelCode(float level);
double levelOfCode(std::uint8_t code);
inline constexpr std::uint8_t kStrongestCode = 0;
inline constexpr std::uint8_t kWeakestCode = 219;

using HistoryRow = std::array<std::uint8_t, kHistoryBeams>;

class BeamHistory {
 public:
  // capacity rows at most, at least one.
  explicit BeamHistory(std::size_t capacity = kProgramCapacity);

  // The levels of display beams 0..288 after the next tick.
  void record(std::span<const float> levels);

  std::size_t capacity() const { return capacity_; }
  std::size_t rows() const { return rows_; }
  // Row back rows from the newest (0 the newest); back < rows(). Reading rows in order, newest or oldest
  // first, opens each compressed block once.
  HistoryRow row(std::size_t back) const;
  std::uint64_t tickOf(std::size_t back) const;
  // Seconds of signal from the first recorded tick's start to the end of that row's tick.
  double secondsOf(std::size_t back) const;
  // The bytes the ring holds: its compressed blocks, the newest block and the block last opened.
  std::size_t heldBytes() const;

 private:
  std::size_t checkedIndex(std::size_t back) const;  // the row's place among all rows ever recorded

  std::size_t capacity_;
  std::size_t rows_ = 0;
  std::uint64_t recorded_ = 0;
  std::deque<std::vector<std::uint8_t>> blocks_;  // compressed, oldest first
  std::uint64_t firstBlock_ = 0;                  // the number of blocks_.front()
  std::vector<std::uint8_t> open_;                // the newest block's rows, not yet compressed
  // The last compressed block read back: a block never changes once compressed, so its number alone says
  // whether the copy holds it.
  mutable std::vector<std::uint8_t> opened_;
  mutable std::uint64_t openedBlock_ = UINT64_MAX;
};

// The rows of ticks newestBack .. newestBack + count - 1 back from the newest (those the history still
// holds, at least one) as one: each beam the strongest level it showed among them, as a row of a chart that
// gives a pixel row to count ticks.
HistoryRow strongestOf(const BeamHistory& history, std::size_t newestBack, std::size_t count);

}  // namespace vornal::history
