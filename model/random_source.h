// The uniform pseudo-random source of the sampling: doubles strictly inside [0, 1), seeded once. Scripted
// values can stand in for the generator, once each or round and round.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace vornal {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}

  double next() {
    if (!queued_.empty() && queuedNext_ < queued_.size()) {
      const double v = queued_[queuedNext_++];
      if (queuedNext_ == queued_.size()) queued_.clear();
      return v;
    }
    if (!cycle_.empty()) {
      const double v = cycle_[cycleNext_];
      cycleNext_ = (cycleNext_ + 1) % cycle_.size();
      return v;
    }
    // 53 random bits scaled by 2^-53: at most 1 - 2^-53, never 1.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
  }

  void seed(std::uint64_t value) { engine_.seed(value); }
  // The next draws take these values in turn, then the previous source resumes.
  void queue(std::vector<double> values) {
    queued_ = std::move(values);
    queuedNext_ = 0;
  }
  // Every draw takes these values in turn until stopCycle.
  void cycle(std::vector<double> values) {
    cycle_ = std::move(values);
    cycleNext_ = 0;
  }
  void stopCycle() { cycle_.clear(); }

 private:
  std::mt19937_64 engine_;
  std::vector<double> queued_;
  std::size_t queuedNext_ = 0;
  std::vector<double> cycle_;
  std::size_t cycleNext_ = 0;
};

}  // namespace vornal
