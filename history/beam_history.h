// What the beams showed: the display levels of the last ticks, a row of 289 one-byte codes per processing
// tick with the tick's number (1 the first tick the history saw), in a ring that drops the oldest row once
// full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "model/display_beams.h"

namespace vornal::history {

inline constexpr int kHistoryBeams = kLastDisplayBeam + 1;

// The program keeps 30 minutes: 31 500 ticks of 800 / 14 000 s are 1800 s (about 9 MB of levels).
inline constexpr std::size_t kProgramCapacity = 31'500;

// A display level leaves a tick between kLevelFloor (0.97) and kLevelCeiling (3.16), the no-bar level 3.1
// among them: a byte holds it to the hundredth, code = round((level - 0.97) * 100), 0..219, and a level
// reads back as 0.97 + code / 100, within 0.005 of what the tick drew (a tick's bar moves by 1500 twips a
// level, so a hundredth is 15 twips, one pixel at 96 dpi). A level outside the clamps (never left by a tick)
// takes the nearest end, a NaN the no-bar code.
std::uint8_t levelCode(float level);
double levelOfCode(std::uint8_t code);
inline constexpr std::uint8_t kStrongestCode = 0;
inline constexpr std::uint8_t kWeakestCode = 219;

class BeamHistory {
 public:
  // capacity rows at most, at least one.
  explicit BeamHistory(std::size_t capacity = kProgramCapacity);

  // The levels of display beams 0..288 after the next tick.
  void record(std::span<const float> levels);

  std::size_t capacity() const { return capacity_; }
  std::size_t rows() const { return rows_; }
  // Row back rows from the newest (0 the newest); back < rows().
  std::span<const std::uint8_t> row(std::size_t back) const;
  std::uint64_t tickOf(std::size_t back) const;
  // Seconds of signal from the first recorded tick's start to the end of that row's tick.
  double secondsOf(std::size_t back) const;

 private:
  std::size_t slot(std::size_t back) const;

  std::size_t capacity_;
  std::size_t rows_ = 0;
  std::size_t newest_ = 0;  // slot of the newest row
  std::uint64_t recorded_ = 0;
  // Left uninitialised: only rows already recorded are read, and the ring's pages are then taken from the
  // system as the history fills instead of all 9 MB at the console's open.
  std::unique_ptr<std::uint8_t[]> codes_;
  std::unique_ptr<std::uint64_t[]> ticks_;
};

}  // namespace vornal::history
