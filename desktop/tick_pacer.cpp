#include "desktop/tick_pacer.h"

#include <algorithm>
#include <cstdint>
#include <ctime>

#ifdef __linux__
#include <sys/timerfd.h>
#include <unistd.h>
#endif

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
#ifdef __linux__
  // The steady clock is the monotonic one here.
  timerFile_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  if (timerFile_ < 0) return;
  timerFileWatch_ = std::make_unique<QSocketNotifier>(timerFile_, QSocketNotifier::Read);
  QObject::connect(timerFileWatch_.get(), &QSocketNotifier::activated, [this] {
    std::uint64_t expirations = 0;
    if (read(timerFile_, &expirations, sizeof expirations) != sizeof expirations) return;
    if (running_) fire();
  });
#endif
}

TickPacer::~TickPacer() {
  timerFileWatch_.reset();
#ifdef __linux__
  if (timerFile_ >= 0) close(timerFile_);
#endif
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
#ifdef __linux__
  if (timerFile_ >= 0) {
    const itimerspec disarmed{};
    timerfd_settime(timerFile_, 0, &disarmed, nullptr);
  }
#endif
}

void TickPacer::fire() {
  tick_();
  if (!running_) return;  // the tick stopped the pace
  const TickClock::time_point now = TickClock::now();
  deadline_ = nextTickDeadline(deadline_, now, period_);
  arm(now);
}

void TickPacer::arm(TickClock::time_point now) {
#ifdef __linux__
  if (timerFile_ >= 0) {
    const auto at =
        std::chrono::duration_cast<std::chrono::nanoseconds>(deadline_.time_since_epoch()).count();
    itimerspec due{};
    due.it_value.tv_sec = static_cast<std::time_t>(at / 1'000'000'000);
    due.it_value.tv_nsec = static_cast<long>(at % 1'000'000'000);
    // A deadline already past fires at once; a zero time would disarm instead.
    if (due.it_value.tv_sec == 0 && due.it_value.tv_nsec == 0) due.it_value.tv_nsec = 1;
    if (timerfd_settime(timerFile_, TFD_TIMER_ABSTIME, &due, nullptr) == 0) return;
  }
#endif
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now);
  timer_.start(std::max(wait, std::chrono::milliseconds(0)));
}

}  // namespace vornal::desktop
