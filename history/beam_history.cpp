/*
 * Keeps the levels of recent ticks as rows of byte codes and reads them back by their distance
 * from the newest. record fills an open block, compresses it when the next row needs room, and
 * drops blocks from the front once they are outlived; row turns a distance into a row number, then
 * into a block and an offset. Reading a compressed block replaces a cached copy even in const
 * calls, so concurrent readers need a lock of their own.
 */
#include "history/beam_history.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <zlib.h>

#include "model/sampling_rate.h"

namespace vornal::history {
namespace {

constexpr std::size_t kBlockBytes = kBlockRows * kHistoryBeams;

std::vector<std::uint8_t> compressed(const std::vector<std::uint8_t>& codes) {
  // length goes in as the room available, zlib's worst case, and comes back as the bytes written.
  uLongf length = compressBound(static_cast<uLong>(codes.size()));
  std::vector<std::uint8_t> out(length);
  if (compress2(out.data(), &length, codes.data(), static_cast<uLong>(codes.size()), Z_DEFAULT_COMPRESSION) !=
      Z_OK)
    throw std::runtime_error("the history could not compress a block of rows");
  out.resize(length);
  out.shrink_to_fit();
  return out;
}

void expand(const std::vector<std::uint8_t>& block, std::vector<std::uint8_t>& codes) {
  codes.resize(kBlockBytes);
  uLongf length = kBlockBytes;
  if (uncompress(codes.data(), &length, block.data(), static_cast<uLong>(block.size())) != Z_OK ||
      length != kBlockBytes)
    throw std::runtime_error("a compressed block of the history does not read back");
}

}  // namespace

std::uint8_t levelCode(float level) {
  // A NaN would pass through the clamp, and casting it to an integer is undefined. Otherwise 1.50
  // gives 53, and 5.0 gives 403, clamped to 219.
  if (std::isnan(level)) level = kNoBarLevel;
  const double hundredths = std::round((static_cast<double>(level) - 0.97) * 100);
  return static_cast<std::uint8_t>(std::clamp(hundredths, 0.0, static_cast<double>(kWeakestCode)));
}

double levelOfCode(std::uint8_t code) {
  return (97 + code) / 100.0;
}

BeamHistory::BeamHistory(std::size_t capacity) : capacity_(std::max<std::size_t>(capacity, 1)) {
  open_.reserve(kBlockBytes);
}

void BeamHistory::record(std::span<const float> levels) {
  if (levels.size() < static_cast<std::size_t>(kHistoryBeams))
    throw std::invalid_argument("a history row needs the levels of all 289 display beams");
  // A full block waits for the next row before it is compressed, so the newest row is always in
  // open_, as row() assumes.
  if (open_.size() == kBlockBytes) {
    blocks_.push_back(compressed(open_));
    open_.clear();
  }
  for (int c = 0; c < kHistoryBeams; ++c)
    open_.push_back(levelCode(levels[static_cast<std::size_t>(c)]));
  ++recorded_;
  rows_ = std::min(rows_ + 1, capacity_);
  // A compressed block goes once its last row is older than the oldest row kept.
  const std::uint64_t oldestKept = recorded_ - rows_;
  // With a capacity of 300, block 0 (rows 0 to 255) goes at the 556th row, when the oldest row
  // kept is 256.
  while (!blocks_.empty() && (firstBlock_ + 1) * kBlockRows <= oldestKept) {
    blocks_.pop_front();
    ++firstBlock_;
  }
}

std::size_t BeamHistory::checkedIndex(std::size_t back) const {
  if (back >= rows_) throw std::out_of_range("no history row that far back");
  return static_cast<std::size_t>(recorded_ - 1 - back);
}

// With 1000 rows recorded, back 300 is row 699: block 2, 187 rows in, while block 3 is the open
// one.
HistoryRow BeamHistory::row(std::size_t back) const {
  const std::size_t index = checkedIndex(back);
  const std::uint64_t block = index / kBlockRows;
  const std::size_t at = (index % kBlockRows) * kHistoryBeams;
  const std::uint64_t openBlock = (recorded_ - 1) / kBlockRows;
  const std::uint8_t* codes = open_.data();
  if (block != openBlock) {
    if (block != openedBlock_) {
      expand(blocks_[static_cast<std::size_t>(block - firstBlock_)], opened_);
      openedBlock_ = block;
    }
    codes = opened_.data();
  }
  HistoryRow out;
  std::copy_n(codes + at, kHistoryBeams, out.begin());
  return out;
}

// Numbers count from the first row recorded, so dropping old rows does not shift them.
std::uint64_t BeamHistory::tickOf(std::size_t back) const {
  return checkedIndex(back) + 1;
}

double BeamHistory::secondsOf(std::size_t back) const {
  return static_cast<double>(tickOf(back)) * kSamplesPerTick / kSamplesPerSecond;
}

std::size_t BeamHistory::heldBytes() const {
  std::size_t bytes = open_.capacity() + opened_.capacity();
  for (const std::vector<std::uint8_t>& block : blocks_)
    bytes += block.capacity();
  return bytes;
}

HistoryRow strongestOf(const BeamHistory& history, std::size_t newestBack, std::size_t count) {
  // Throws std::out_of_range when newestBack is not held; a count reaching past the oldest row is
  // cut short, so of 10 rows, 5 from back 8 gives rows 8 and 9.
  HistoryRow out = history.row(newestBack);
  const std::size_t end = std::min(history.rows(), newestBack + std::max<std::size_t>(count, 1));
  for (std::size_t back = newestBack + 1; back < end; ++back) {
    const HistoryRow row = history.row(back);
    for (std::size_t c = 0; c < out.size(); ++c)
      out[c] = std::min(out[c], row[c]);
  }
  return out;
}

}  // namespace vornal::history
