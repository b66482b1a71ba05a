// The pace of the processing tick. Each tick stands for the 800 samples the integrator takes at 14 000
// samples per second, so ticks follow one another every 800 / 14 000 s on average: a single-shot timer is
// armed for the next deadline of a steady clock. A late tick is never stacked; when the ticks fall more
// than one period behind, the deadlines start again from now instead of catching up in a burst.
//
// On Linux the deadline is a timer file's, armed for the steady clock's instant itself and watched by a
// socket notifier: no rounding to milliseconds, and arming it allocates nothing, where each start of a Qt
// timer allocates the timer's entry anew.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QSocketNotifier>
#include <QTimer>

#include "model/sampling_rate.h"

namespace vornal::desktop {

using TickClock = std::chrono::steady_clock;

inline constexpr TickClock::duration kTickPeriod = std::chrono::duration_cast<TickClock::duration>(
    std::chrono::duration<double>(kSamplesPerTick / kSamplesPerSecond));

// The deadline after a tick that was due at deadline and finished at now: the pace kept on average, no two
// ticks closer than half a period, and a stall of more than a period dropped rather than made up.
TickClock::time_point nextTickDeadline(TickClock::time_point deadline, TickClock::time_point now,
                                       TickClock::duration period);

class TickPacer {
 public:
  explicit TickPacer(std::function<void()> tick, TickClock::duration period = kTickPeriod);
  ~TickPacer();
  TickPacer(const TickPacer&) = delete;
  TickPacer& operator=(const TickPacer&) = delete;

  void start();
  void stop();
  bool isActive() const { return running_; }

 private:
  void fire();
  void arm(TickClock::time_point now);

  std::function<void()> tick_;
  TickClock::duration period_;
  TickClock::time_point deadline_;
  bool running_ = false;
  QTimer timer_;  // where there is no timer file
  int timerFile_ = -1;
  std::unique_ptr<QSocketNotifier> timerFileWatch_;
};

}  // namespace vornal::desktop
