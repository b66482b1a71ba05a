// The floor's window and its run, shared by vornal-floor and vornal-work-floor: a plain window, maximised as
// the console is, repaints at the pace of the processing tick a region of the same size as the console's
// repaint region (that many rectangles and pixels, in rows of cells across the middle of the window, moving
// from tick to tick), filled in one colour that alternates.
#include "bench/desktop/floor_run.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "bench/desktop/expose_watch.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPeriod =
    std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(800.0 / 14000.0));
constexpr int kCellRows = 16;

double cpuMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

long peakKibibytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

class FloorWindow : public QWidget {
 public:
  FloorWindow(int rects, long pixels) : rects_(std::max(1, rects)), pixels_(std::max(1L, pixels)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  // The region of this tick: rows of cells of kCellRows across the middle, rects_ rectangles in all.
  QRegion regionOf(int tick) const {
    // Each rectangle a cell high, or, when that would be wider than most of the window, as high as needed.
    const long area = std::max(1L, pixels_ / rects_);
    const long widest = std::max(1, this->width() * 3 / 4);
    int height = static_cast<int>(std::min<long>(kCellRows, area));
    int width = static_cast<int>(std::max(1L, area / height));
    if (width > widest) {
      width = static_cast<int>(widest);
      height = static_cast<int>(std::max(1L, area / widest));
    }
    const int perRow = std::max(1, std::min(rects_, this->width() / (2 * width)));
    const int rows = (rects_ + perRow - 1) / perRow;
    const int top = std::max(0, (this->height() - rows * height) / 2 + (tick % 8) - 4);
    const int step = std::max(1, this->width() / perRow);
    QRegion region;
    std::vector<QRect> rects;  // row by row, left to right: the bands a region is made of
    for (int r = 0; r < rects_; ++r) {
      const int row = r / perRow, column = r % perRow;
      rects.emplace_back(column * step + (tick % 5), top + row * height, width, height);
    }
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
  }

  void tick() {
    ++ticks_;
    update(regionOf(ticks_));
  }
  int ticks() const { return ticks_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    const QColor colour = ticks_ % 2 == 0 ? QColor(0, 128, 0) : QColor(255, 255, 0);
    for (const QRect& r : event->region())
      p.fillRect(r, colour);
  }

 private:
  int rects_;
  long pixels_;
  int ticks_ = 0;
};

std::optional<double> option(int argc, char** argv, std::string_view name, double fallback) {
  for (int i = 1; i + 1 < argc; i += 2) {
    if (argv[i] == std::string("--") + std::string(name)) {
      char* end = nullptr;
      const double value = std::strtod(argv[i + 1], &end);
      if (end == argv[i + 1] || *end != '\0') return std::nullopt;
      return value;
    }
  }
  return fallback;
}

void runFor(Clock::duration duration) {
  QEventLoop loop;
  QTimer::singleShot(std::chrono::ceil<std::chrono::milliseconds>(duration), &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

namespace vornal::bench {

int runFloor(int argc, char** argv, std::string_view label, const std::function<void()>& work) {
  const auto seconds = option(argc, argv, "seconds", 10);
  const auto warmup = option(argc, argv, "warmup", 2);
  const auto rects = option(argc, argv, "rects", 1);
  const auto pixels = option(argc, argv, "pixels", 85000);
  const auto spawnedAt = option(argc, argv, "spawned-at", 0);
  if (!seconds || !warmup || !rects || !pixels || !spawnedAt || (argc - 1) % 2 != 0) return 2;
  QApplication application(argc, argv);
  FloorWindow window(static_cast<int>(*rects), static_cast<long>(*pixels));
  window.setWindowTitle(QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
  if (QScreen* s = window.screen()) window.setGeometry(s->availableGeometry());
  window.winId();
  vornal::bench::ExposeWatch watch;
  window.windowHandle()->installEventFilter(&watch);
  window.showMaximized();

  // The ticks at the console's pace: a single-shot timer armed for each deadline of the steady clock.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  Clock::time_point deadline = Clock::now();
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (work) work();
    window.tick();
    deadline += kPeriod;
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    timer.start(std::max(std::chrono::milliseconds(0), wait));
  });
  timer.start(0);

  const auto span = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  runFor(span(*warmup));
  const double cpuBefore = cpuMilliseconds();
  const int ticksBefore = window.ticks();
  const Clock::time_point start = Clock::now();
  runFor(span(*seconds));
  const double cpu = cpuMilliseconds() - cpuBefore;
  const double measured = std::chrono::duration<double>(Clock::now() - start).count();
  double launchMs = -1;
  if (watch.exposedAt && *spawnedAt > 0) {
    const auto spawned = Clock::time_point(std::chrono::nanoseconds(static_cast<long long>(*spawnedAt)));
    launchMs = std::chrono::duration<double, std::milli>(*watch.exposedAt - spawned).count();
  }
  std::printf("%.*s launch_ms %.2f cpu_ms %.2f ticks %d seconds %.3f peak_kib %ld\n",
              static_cast<int>(label.size()), label.data(), launchMs, cpu, window.ticks() - ticksBefore,
              measured, peakKibibytes());
  return 0;
}

}  // namespace vornal::bench
