#include "tools/script/progress_bar.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace vornal::script {
namespace {

constexpr auto kFirstDrawAfter = std::chrono::seconds(1);
constexpr auto kRedrawEvery = std::chrono::milliseconds(200);
constexpr std::size_t kShortestBar = 10;

// 2147483647 -> "2 147 483 647": long counts read at a glance.
std::string grouped(std::uint64_t n) {
  const std::string digits = std::to_string(n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
    out += digits[i];
  }
  return out;
}

std::string twoDigits(std::uint64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// "3 d 01:23:45", "01:23:45" or "23:45".
std::string duration(double seconds) {
  const auto s = static_cast<std::uint64_t>(std::ceil(seconds));
  const std::uint64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60;
  std::string clock = twoDigits(minutes) + ":" + twoDigits(s % 60);
  if (days > 0 || hours > 0) clock = twoDigits(hours) + ":" + clock;
  return days > 0 ? std::to_string(days) + " d " + clock : clock;
}

}  // namespace

std::string progressLine(const TimerProgress& progress, double elapsedSeconds, std::size_t width) {
  const double rate = elapsedSeconds > 0 ? static_cast<double>(progress.done) / elapsedSeconds : 0;
  std::string figures = " " + grouped(progress.done) + " / " + grouped(progress.total);
  if (rate > 0) {
    figures += "  " + grouped(static_cast<std::uint64_t>(rate)) + " ticks/s  " +
               duration(static_cast<double>(progress.total - progress.done) / rate) + " left";
  }
  const std::string head = std::string(progress.command) + " [";
  const std::size_t fixed = head.size() + 1 + figures.size();
  const std::size_t bar = std::max(kShortestBar, width > fixed ? width - fixed : 0);
  const std::size_t filled =
      progress.total == 0
          ? bar
          : static_cast<std::size_t>(static_cast<double>(bar) * progress.done / progress.total);
  return head + std::string(filled, '#') + std::string(bar - filled, '-') + "]" + figures;
}

void ProgressBar::update(const TimerProgress& progress) {
  const Clock::time_point now = Clock::now();
  if (progress.done == 0) {
    started_ = now;
    return;
  }
  if (progress.done == progress.total) {
    if (shown_) terminal_ << "\r\x1b[K" << std::flush;
    shown_ = false;
    return;
  }
  if (now - started_ < kFirstDrawAfter || (shown_ && now - drawn_ < kRedrawEvery)) return;
  const double elapsed = std::chrono::duration<double>(now - started_).count();
  terminal_ << '\r' << progressLine(progress, elapsed, width_) << "\x1b[K" << std::flush;
  drawn_ = now;
  shown_ = true;
}

}  // namespace vornal::script
