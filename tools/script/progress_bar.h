// The progress of a long timer command on a terminal: one line, redrawn in place, gone when it ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

#include "tools/script/interpreter.h"

namespace vornal::script {

// "tick [######------] 1 234 567 / 2 147 483 647  8 100 ticks/s  3 d 01:23:45 left", the bar
// stretched or shrunk so that the line is width characters wide (the bar at least 10).
std::string progressLine(const TimerProgress& progress, double elapsedSeconds, std::size_t width);

// Shows a command's progress from about a second into it, a few times a second, and clears the line when the
// command ends, so that the lines the script prints are never mixed with it.
class ProgressBar {
 public:
  ProgressBar(std::ostream& terminal, std::size_t width) : terminal_(terminal), width_(width) {}

  void update(const TimerProgress& progress);

 private:
  using Clock = std::chrono::steady_clock;
  std::ostream& terminal_;
  std::size_t width_;
  Clock::time_point started_{}, drawn_{};
  bool shown_ = false;
};

}  // namespace vornal::script
