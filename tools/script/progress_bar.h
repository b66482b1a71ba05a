// The progress of a long timer command on a terminal: one line, redrawn in place, gone when it ends.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstddef>
#include <iosfwd>
#include <string>

#include "tools/script/interpreter.h"

namespace vornal::script {

// "tick [######------] 1 234 567 / 2 147 483 647  8 100 ticks/s  3 d 01:23:45 left", the bar stretched
// so that the line is width characters wide. A narrower width drops the rate and the time left, then the
// counts, before the bar gets shorter than 10; the line is never wider than width.
std::string progressLine(const TimerProgress& progress, double elapsedSeconds, std::size_t width);

// Shows a command's progress from about a second into it, a few times a second, and clears the line when the
// command ends, so that the lines the script prints are never mixed with it. The line keeps within the
// terminal at fd (one column short of its width, where a terminal would wrap) and is drawn again at once
// when the terminal changes size: SIGWINCH stays blocked while the bar exists and is taken when pending.
class ProgressBar {
 public:
  using Clock = std::chrono::steady_clock;

  // fd -1: no terminal to ask, 80 columns.
  ProgressBar(std::ostream& terminal, int fd);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void update(const TimerProgress& progress) { update(progress, Clock::now()); }
  void update(const TimerProgress& progress, Clock::time_point now);

  // Whether a write to the terminal failed; the bar draws nothing more after one.
  bool failed() const { return failed_; }

 private:
  void draw(const TimerProgress& progress, Clock::time_point now);

  std::ostream& terminal_;
  int fd_;
  std::size_t width_;
  sigset_t previousMask_{};
  Clock::time_point started_{}, drawn_{};
  bool shown_ = false;
  bool failed_ = false;
};

}  // namespace vornal::script
