#include "tools/script/progress_bar.h"

#include <sys/ioctl.h>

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
  std::string counts = " ";
  counts += grouped(progress.done);
  counts += " / ";
  counts += grouped(progress.total);
  std::string figures = counts;
  if (rate > 0) {
    figures += "  ";
    figures += grouped(static_cast<std::uint64_t>(rate));
    figures += " ticks/s  ";
    figures += duration(static_cast<double>(progress.total - progress.done) / rate);
    figures += " left";
  }
  std::string head(progress.command);
  head += " [";
  for (const std::string& shown : {figures, counts, std::string()}) {
    const std::size_t fixed = head.size() + 1 + shown.size();
    if (width < fixed + kShortestBar) continue;
    const std::size_t bar = width - fixed;
    const std::size_t filled =
        progress.total == 0
            ? bar
            : static_cast<std::size_t>(static_cast<double>(bar) * progress.done / progress.total);
    std::string line = head;
    line.append(filled, '#');
    line.append(bar - filled, '-');
    line += ']';
    line += shown;
    return line;
  }
  // Too narrow for a bar of ten: the command's name as far as it fits.
  return head.substr(0, std::min(width, head.size() - 2));
}

namespace {

std::size_t terminalColumns(int fd) {
  winsize size{};
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

// The columns a line may take: a line as wide as the terminal would leave the cursor waiting to wrap.
std::size_t lineWidth(int fd) {
  return terminalColumns(fd) - 1;
}

bool resized() {
  sigset_t pending;
  if (sigpending(&pending) != 0 || sigismember(&pending, SIGWINCH) != 1) return false;
  sigset_t winch;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  const timespec now{};
  sigtimedwait(&winch, nullptr, &now);
  return true;
}

}  // namespace

ProgressBar::ProgressBar(std::ostream& terminal, int fd)
    : terminal_(terminal), fd_(fd), width_(lineWidth(fd)) {
  sigset_t winch;
  sigemptyset(&winch);
  sigaddset(&winch, SIGWINCH);
  sigprocmask(SIG_BLOCK, &winch, &previousMask_);
}

ProgressBar::~ProgressBar() {
  // A SIGWINCH taken while blocked is of no one's concern once the bar is gone.
  resized();
  sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}

void ProgressBar::update(const TimerProgress& progress, Clock::time_point now) {
  if (failed_) return;
  if (progress.done == 0) {
    started_ = now;
    return;
  }
  if (progress.done == progress.total) {
    if (shown_) terminal_ << "\r\x1b[K" << std::flush;
    shown_ = false;
    failed_ = !terminal_;
    return;
  }
  const bool newSize = resized();
  if (newSize) width_ = lineWidth(fd_);
  if (now - started_ < kFirstDrawAfter || (shown_ && !newSize && now - drawn_ < kRedrawEvery)) return;
  draw(progress, now);
}

void ProgressBar::draw(const TimerProgress& progress, Clock::time_point now) {
  const double elapsed = std::chrono::duration<double>(now - started_).count();
  terminal_ << '\r' << progressLine(progress, elapsed, width_) << "\x1b[K" << std::flush;
  drawn_ = now;
  shown_ = true;
  failed_ = !terminal_;
}

}  // namespace vornal::script
