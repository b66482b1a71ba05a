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

// Appends n with at least two digits ("07"). Texts are built by appending: GCC 12 at -O3 reports a false
// overlap (-Wrestrict) for a literal concatenated in front of a temporary string.
void appendTwoDigits(std::string& out, std::uint64_t n) {
  if (n < 10) out += '0';
  out += std::to_string(n);
}

// "3 d 01:23:45", "01:23:45" or "23:45".
std::string duration(double seconds) {
  const auto s = static_cast<std::uint64_t>(std::ceil(seconds));
  const std::uint64_t days = s / 86400, hours = s / 3600 % 24, minutes = s / 60 % 60;
  std::string clock;
  if (days > 0) {
    clock += std::to_string(days);
    clock += " d ";
  }
  if (days > 0 || hours > 0) {
    appendTwoDigits(clock, hours);
    clock += ':';
  }
  appendTwoDigits(clock, minutes);
  clock += ':';
  appendTwoDigits(clock, s % 60);
  return clock;
}

}  // namespace

std::string progressLine(const TimerProgress& progress, double elapsedSeconds, std::size_t width) {
  const double rate = elapsedSeconds > 0 ? static_cast<double>(progress.done) / elapsedSeconds : 0;
  std::string figures = " ";
  figures += grouped(progress.done);
  figures += " / ";
  figures += grouped(progress.total);
  if (rate > 0) {
    figures += "  ";
    figures += grouped(static_cast<std::uint64_t>(rate));
    figures += " ticks/s  ";
    figures += duration(static_cast<double>(progress.total - progress.done) / rate);
    figures += " left";
  }
  std::string head(progress.command);
  head += " [";
  const std::size_t fixed = head.size() + 1 + figures.size();
  const std::size_t bar = std::max(kShortestBar, width > fixed ? width - fixed : 0);
  const std::size_t filled =
      progress.total == 0
          ? bar
          : static_cast<std::size_t>(static_cast<double>(bar) * progress.done / progress.total);
  std::string line = head;
  line.append(filled, '#');
  line.append(bar - filled, '-');
  line += ']';
  line += figures;
  return line;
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
