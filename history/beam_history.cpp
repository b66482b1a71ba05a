/*
 * Packs each tick's display levels into one-byte codes and keeps them in a ring of rows. Recording
 * advances the newest slot and overwrites the oldest row once the ring is full; readers count back
 * from the newest row, and slot turns that distance into a position.
 */
#include "history/beam_history.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "model/sampling_rate.h"

namespace vornal::history {

std::uint8_t levelCode(float level) {
  // Replaced first, because a NaN would pass through the clamp and its cast to an integer is
  // undefined.
  if (std::isnan(level)) level = kNoBarLevel;
  // Level 1.5 gives 53, which levelOfCode reads back as 150 / 100.
  const double hundredths = std::round((static_cast<double>(level) - 0.97) * 100);
  return static_cast<std::uint8_t>(std::clamp(hundredths, 0.0, static_cast<double>(kWeakestCode)));
}

double levelOfCode(std::uint8_t code) {
  return (97 + code) / 100.0;
}

BeamHistory::BeamHistory(std::size_t capacity)
    : capacity_(std::max<std::size_t>(capacity, 1)),
      codes_(std::make_unique_for_overwrite<std::uint8_t[]>(capacity_ * kHistoryBeams)),
      ticks_(std::make_unique_for_overwrite<std::uint64_t[]>(capacity_)) {}

void BeamHistory::record(std::span<const float> levels) {
  if (levels.size() < static_cast<std::size_t>(kHistoryBeams))
    throw std::invalid_argument("a history row needs the levels of all 289 display beams");
  newest_ = rows_ == 0 ? 0 : (newest_ + 1) % capacity_;
  rows_ = std::min(rows_ + 1, capacity_);
  std::uint8_t* out = codes_.get() + newest_ * kHistoryBeams;
  for (int c = 0; c < kHistoryBeams; ++c)
    out[c] = levelCode(levels[static_cast<std::size_t>(c)]);
  ticks_[newest_] = ++recorded_;
}

std::size_t BeamHistory::slot(std::size_t back) const {
  if (back >= rows_) throw std::out_of_range("no history row that far back");
  // Capacity is added before the subtraction to keep the unsigned value from wrapping: newest 1,
  // capacity 5 and back 3 give slot 3.
  return (newest_ + capacity_ - back) % capacity_;
}

std::span<const std::uint8_t> BeamHistory::row(std::size_t back) const {
  return {codes_.get() + slot(back) * kHistoryBeams, static_cast<std::size_t>(kHistoryBeams)};
}

std::uint64_t BeamHistory::tickOf(std::size_t back) const {
  return ticks_[slot(back)];
}

double BeamHistory::secondsOf(std::size_t back) const {
  return static_cast<double>(tickOf(back)) * kSamplesPerTick / kSamplesPerSecond;
}

}  // namespace vornal::history
