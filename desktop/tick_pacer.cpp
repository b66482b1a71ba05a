#include "desktop/tick_pacer.h"

#include <algorithm>

namespace vornal::desktop {

TickClock::time_point nextTickDeadline(TickClock::time_point deadline, TickClock::time_point now,
                                       TickClock::duration period) {
  const TickClock::time_point next = deadline + period;
  // Stalled for more than a period: start again a period from now, never catching up in a burst.
  if (now - next > period) return now + period;
  // A late tick keeps the pace, but the next one never comes sooner than half a period after it.
  return std::max(next, now + period / 2);
}

TickPacer::TickPacer(std::function<void()> tick, TickClock::duration period)
    : tick_(std::move(tick)), period_(period) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
}

void TickPacer::start() {
  const TickClock::time_point now = TickClock::now();
  running_ = true;
  deadline_ = now + period_;
  arm(now);
}

void TickPacer::stop() {
  running_ = false;
  timer_.stop();
}

void TickPacer::fire() {
  tick_();
  if (!running_) return;  // the tick stopped the pace
  const TickClock::time_point now = TickClock::now();
  deadline_ = nextTickDeadline(deadline_, now, period_);
  arm(now);
}

void TickPacer::arm(TickClock::time_point now) {
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now);
  timer_.start(std::max(wait, std::chrono::milliseconds(0)));
}

}  // namespace vornal::desktop
