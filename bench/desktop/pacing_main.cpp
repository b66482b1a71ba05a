// vornal-pacing: the real program's processing ticks over a stretch of time. It opens a console as the
// operator does, timestamps every tick, and prints the sampling rate the ticks achieve (800 samples over the
// seconds a tick, fitted to all their starts) against 14 000 samples per second, within 0.01 %, the spread
// of the intervals between ticks, and the bursts of stacked ticks. With
// --load every core is kept busy by another process meanwhile, and the ticks are watched a while longer
// once that load has gone. With --stall the window's thread is held once (asleep, a second into the
// measurement) for that many milliseconds, as a slow paint or a page fault would, to show how the ticks
// recover from it.
//
// Idle, the floor (vornal-floor: a plain window of the same size repainting a region of the same size at
// the same pace) runs beside it over the same seconds, and the whole program's CPU time is reported as a
// share of the time and per tick, against the floor's and against the tick's period; and beside them the
// work floor (vornal-work-floor: the same window running the console's own processing tick before each
// repaint), to tell the console's work from what its window costs beyond the floor's.
//
// With --history the history's window (F2) is opened over the whole screen and closed again in turn,
// stretches of each in the same run, and the program's CPU time a tick with it open is reported against the
// same with it closed, and its memory's growth against the history's ring and the window's picture.
//
//   vornal-pacing [--seconds 60] [--load] [--after 5] [--warmup 2] [--stall MS] [--console conformal]
//                 [--history]
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QTimer>

#include "bench/desktop/measure_session.h"
#include "desktop/history_window.h"
#include "model/array_configuration.h"
#include "model/display_beams.h"
#include "model/sampling_rate.h"

namespace vornal::bench {
namespace {

// How far the sampling rate may be from real time, idle and with every core loaded.
constexpr double kRealTimeBudgetPercent = 0.01;
// The whole program's CPU time while idle, as a multiple of the floor's, for each console (in the order of
// ArrayConfiguration) on a screen of 1920 x 1080 and on a larger one: the circular console draws the most.
struct IdleCpuLimit {
  double fullHd, larger;
};
constexpr std::array<IdleCpuLimit, kConfigurations.size()> kIdleCpuLimits{{
    {1.5, 1.35},  // conformal
    {1.8, 1.6},   // circular
    {1.65, 1.5},  // illumination
}};
// The whole program's CPU time a tick with the history's window open, as a multiple of it with it closed.
constexpr double kHistoryCpuLimit = 1.15;
constexpr int kHistoryRounds = 3;  // closed, open, in turn
// An interval this much shorter than the period is a tick stacked on a late one.
constexpr double kBurstFraction = 0.25;

// One spinning process per core, for as long as the object lives. The children die with this process
// even if it is killed first.
class BusyLoad {
 public:
  explicit BusyLoad(unsigned processes) {
    const pid_t parent = getpid();
    for (unsigned i = 0; i < processes; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(0);
        volatile std::uint64_t spin = 0;
        for (;;)
          spin = spin + 1;
      }
      if (child > 0) children_.push_back(child);
    }
  }
  ~BusyLoad() { stop(); }
  BusyLoad(const BusyLoad&) = delete;
  BusyLoad& operator=(const BusyLoad&) = delete;

  std::size_t size() const { return children_.size(); }

  void stop() {
    for (const pid_t child : children_)
      kill(child, SIGKILL);
    for (const pid_t child : children_)
      waitpid(child, nullptr, 0);
    children_.clear();
  }

 private:
  std::vector<pid_t> children_;
};

struct Pace {
  std::size_t intervals = 0;
  double seconds = 0;
  double rate = 0;  // samples per second
  Distribution intervalsMs;
  std::size_t bursts = 0;
  double shortestMs = 0;
  Distribution handlerMs;
};

// The ticks that start within [from, to], each with the interval that ends at it.
Pace paceOver(const TickRecorder& ticks, TickClock::time_point from, TickClock::time_point to) {
  const std::vector<TickClock::time_point>& starts = ticks.starts();
  Pace pace;
  std::vector<double> intervals, handler;
  TickClock::time_point first{}, last{};
  std::vector<double> at;  // each tick's start, in seconds from the first
  for (std::size_t i = 1; i < starts.size(); ++i) {
    if (starts[i] < from || starts[i] > to) continue;
    if (pace.intervals == 0) {
      first = starts[i - 1];
      at.push_back(0);
    }
    last = starts[i];
    ++pace.intervals;
    at.push_back(std::chrono::duration<double>(starts[i] - first).count());
    intervals.push_back(milliseconds(starts[i] - starts[i - 1]));
    if (i < ticks.handlerTimes().size()) handler.push_back(milliseconds(ticks.handlerTimes()[i]));
  }
  if (pace.intervals == 0) return pace;
  pace.seconds = std::chrono::duration<double>(last - first).count();
  // The seconds a tick, fitted by least squares over every tick's start: a first or last tick that starts
  // a few milliseconds late moves it far less than it moves the span from the first to the last.
  const double n = static_cast<double>(at.size());
  const double meanIndex = (n - 1) / 2;
  double meanAt = 0;
  for (const double t : at)
    meanAt += t / n;
  double covariance = 0, variance = 0;
  for (std::size_t k = 0; k < at.size(); ++k) {
    const double d = static_cast<double>(k) - meanIndex;
    covariance += d * (at[k] - meanAt);
    variance += d * d;
  }
  pace.rate = kSamplesPerTick * variance / covariance;
  pace.shortestMs = *std::min_element(intervals.begin(), intervals.end());
  for (const double ms : intervals) {
    if (ms < kBurstFraction * kPeriodMs) ++pace.bursts;
  }
  pace.intervalsMs = distributionOf(std::move(intervals));
  pace.handlerMs = distributionOf(std::move(handler));
  return pace;
}

std::string distributionText(const Distribution& d) {
  return "p50 " + fixed(d.p50, 2) + " ms, p99 " + fixed(d.p99, 2) + " ms, max " + fixed(d.max, 2) + " ms";
}

bool reportBursts(const std::string& stretch, const Pace& pace) {
  printFigure("pacing " + stretch + " bursts",
              std::to_string(pace.bursts) + " of " + std::to_string(pace.intervals) + " intervals under " +
                  fixed(kBurstFraction * kPeriodMs, 2) + " ms (shortest " + fixed(pace.shortestMs, 2) +
                  " ms)",
              "0", std::nullopt, pace.bursts == 0);
  return pace.bursts == 0;
}

// Prints the figures of a stretch; returns whether they are within the budget.
bool report(const std::string& stretch, const Pace& pace, double budgetPercent) {
  const double ratio = pace.rate / kSamplesPerSecond;
  const double deviation = (ratio - 1) * 100;
  const bool rateWithin = pace.intervals > 0 && std::abs(deviation) <= budgetPercent;
  printFigure("pacing " + stretch + " rate",
              fixed(pace.rate, 1) + " samples/s (" + std::to_string(pace.intervals) + " ticks x 800 in " +
                  fixed(pace.seconds, 2) + " s)",
              "14000 samples/s", ratio, rateWithin, 5);
  printFigure("pacing " + stretch + " deviation", (deviation >= 0 ? "+" : "") + fixed(deviation, 4) + " %",
              fixed(budgetPercent, 2) + " %", std::abs(deviation) / budgetPercent, rateWithin, 4);
  printNote("pacing " + stretch + " intervals", distributionText(pace.intervalsMs) + " (period " +
                                                    fixed(kPeriodMs, 3) + " ms; p99 " +
                                                    fixed(pace.intervalsMs.p99 / kPeriodMs, 3) + " of it)");
  printNote("pacing " + stretch + " tick handler", distributionText(pace.handlerMs));
  const bool burstsWithin = reportBursts(stretch, pace);
  return rateWithin && burstsWithin;
}

// Holds the window's thread asleep that long, a second from now.
void scheduleStall(double milliseconds) {
  if (milliseconds <= 0) return;
  QTimer::singleShot(1000, [duration = std::chrono::duration_cast<TickClock::duration>(
                                std::chrono::duration<double, std::milli>(milliseconds))] {
    std::this_thread::sleep_for(duration);
  });
}

// The idle stretch, with the floor running beside it over the same seconds: the sampling rate, and the
// whole program's CPU time as a share of the time and per tick, each against the floor's.
bool measureIdle(DesktopSession& session, TickRecorder& ticks, ArrayConfiguration configuration,
                 double seconds, double stallMs) {
  const auto span = [](double s) {
    return std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(s));
  };
  // The region the console repaints, from a second of its ticks; the floor repaints as much.
  RegionSampler regions;
  ticks.beforeEach = [&] {
    regions.sample(session.window().lastRepaintRects(), session.window().lastChangedPixels());
  };
  runEventLoopFor(span(1));
  ticks.beforeEach = nullptr;
  const FloorRegion region = regions.average();
  printNote("repaint region", std::to_string(region.rects) + " rectangles, " + std::to_string(region.pixels) +
                                  " pixels a tick on average; " +
                                  fixed(regions.samples > 0 ? regions.changed / regions.samples : 0, 0) +
                                  " pixels took a new colour");
  constexpr double kFloorWarmup = 2;
  FloorRun floor(region, kFloorWarmup, seconds);
  FloorRun workFloor(region, kFloorWarmup, seconds, configuration);
  runEventLoopFor(span(kFloorWarmup));

  const TickClock::time_point start = TickClock::now();
  scheduleStall(stallMs);
  const std::size_t ticksBefore = ticks.starts().size();
  const double cpuBefore = cpuMilliseconds();
  runEventLoopFor(span(seconds));
  const double cpuMs = cpuMilliseconds() - cpuBefore;
  const TickClock::time_point end = TickClock::now();
  const auto tickCount = static_cast<double>(ticks.starts().size() - ticksBefore);
  const bool paceWithin = report("idle", paceOver(ticks, start, end), kRealTimeBudgetPercent);

  const std::optional<FloorFigures> f = floor.finish();
  const std::optional<FloorFigures> work = workFloor.finish();
  if (!f || !work) return false;
  const double wallMs = milliseconds(end - start);
  const double share = cpuMs / wallMs * 100;
  const QSize screen = QGuiApplication::primaryScreen()->size();
  const bool fullHd = screen.width() * screen.height() <= 1920 * 1080;
  const IdleCpuLimit& limits = kIdleCpuLimits[static_cast<std::size_t>(configuration)];
  const double cpuLimit = fullHd ? limits.fullHd : limits.larger;
  printAgainstFloor("cpu idle share", share, f->cpuShare() * 100, "%", cpuLimit, 2);
  printAgainstFloor("cpu per tick vs floor", cpuMs / tickCount, f->cpuPerTickMs(), "ms", cpuLimit, 3);
  // What the console pays beyond its own processing tick in a window that draws no more than the floor's.
  printNote("cpu per tick vs work floor",
            fixed(cpuMs / tickCount, 3) + " ms, work floor " + fixed(work->cpuPerTickMs(), 3) +
                " ms, ratio " +
                fixed(work->cpuPerTickMs() > 0 ? cpuMs / tickCount / work->cpuPerTickMs() : 0, 2));
  // Against the tick's own period: a share that grows with the screen.
  const double budgetPercent = fullHd ? 1 : 2;
  const double perTickPercent = cpuMs / tickCount / kPeriodMs * 100;
  const bool perTickWithin = perTickPercent <= budgetPercent;
  printFigure("cpu per tick",
              fixed(cpuMs / tickCount, 3) + " ms (" + fixed(perTickPercent, 2) + " % of the period)",
              fixed(budgetPercent, 0) + " % of " + fixed(kPeriodMs, 1) + " ms",
              perTickPercent / budgetPercent, perTickWithin);
  return paceWithin && perTickWithin && share <= cpuLimit * f->cpuShare() * 100;
}

// CPU time a tick over a stretch of the event loop.
double cpuPerTick(const TickRecorder& ticks, TickClock::duration span) {
  const std::size_t before = ticks.starts().size();
  const double cpuBefore = cpuMilliseconds();
  runEventLoopFor(span);
  const double cpu = cpuMilliseconds() - cpuBefore;
  const std::size_t count = ticks.starts().size() - before;
  return count > 0 ? cpu / static_cast<double>(count) : 0;
}

// The history's window open over the whole screen and closed, in turn, kHistoryRounds times each: the CPU
// time a tick of both, and the memory the open window added.
bool measureHistory(DesktopSession& session, TickRecorder& ticks, double seconds) {
  const auto span = [](double s) {
    return std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(s));
  };
  const double stretch = seconds / (2 * kHistoryRounds);
  const long rssClosed = statusKibibytes("VmRSS");
  double closedSum = 0, openSum = 0;
  long rssOpen = 0;
  QSize picture;
  std::string closedText, openText;
  for (int round = 0; round < kHistoryRounds; ++round) {
    const double closed = cpuPerTick(ticks, span(stretch));
    session.host.toggleHistory();
    desktop::HistoryWindow* history = session.host.historyWindow();
    if (!history) return false;
    history->setGeometry(QGuiApplication::primaryScreen()->geometry());
    // Its first paint and the ring's first fill are not the steady cost.
    runEventLoopFor(span(1));
    const double open = cpuPerTick(ticks, span(stretch));
    rssOpen = std::max(rssOpen, statusKibibytes("VmRSS"));
    picture = history->chartPixels();
    session.host.toggleHistory();
    runEventLoopFor(span(1));
    closedSum += closed;
    openSum += open;
    closedText += (round ? ", " : "") + fixed(closed, 3);
    openText += (round ? ", " : "") + fixed(open, 3);
  }
  printNote("history cpu per tick closed", closedText + " ms, stretches of " + fixed(stretch, 1) + " s");
  printNote("history cpu per tick open",
            openText + " ms, the window " + std::to_string(QGuiApplication::primaryScreen()->size().width()) +
                " x " + std::to_string(QGuiApplication::primaryScreen()->size().height()));
  const double ratio = closedSum > 0 ? openSum / closedSum : 0;
  printFigure("history cpu open / closed", fixed(ratio, 3) + " x", fixed(kHistoryCpuLimit, 2) + " x",
              ratio / kHistoryCpuLimit, ratio <= kHistoryCpuLimit);
  // The ring is the console's from its open; the window adds its picture (and Qt's store of the window).
  const double ringMb =
      static_cast<double>(session.application.history->capacity()) * (kLastDisplayBeam + 1) / 1e6;
  const double pictureMb = static_cast<double>(picture.width()) * picture.height() * 4 / 1e6;
  const double grownMb = megabytes(rssOpen - rssClosed);
  printFigure("history memory growth",
              fixed(grownMb, 1) + " MB (resident " + fixed(megabytes(rssClosed), 1) + " -> " +
                  fixed(megabytes(rssOpen), 1) + " MB; ring " + fixed(ringMb, 1) + " MB, picture " +
                  fixed(pictureMb, 1) + " MB)",
              fixed(ringMb + pictureMb, 1) + " MB", grownMb / (ringMb + pictureMb),
              grownMb <= ringMb + pictureMb);
  return ratio <= kHistoryCpuLimit && grownMb <= ringMb + pictureMb;
}

int run(const Options& options) {
  const std::optional<double> seconds = numberOption(options, "seconds", 60);
  const std::optional<double> after = numberOption(options, "after", 5);
  const std::optional<double> warmup = numberOption(options, "warmup", 2);
  const std::optional<double> stall = options.value("stall") ? numberOption(options, "stall", 0) : 0.0;
  const std::optional<ArrayConfiguration> configuration = consoleOption(options);
  if (!seconds || !after || !warmup || !stall || !configuration) return 2;
  const bool loaded = options.has("load");
  const auto span = [](double s) {
    return std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(s));
  };

  DesktopSession session;
  if (!session.openConsole(*configuration)) {
    std::fprintf(stderr, "the console window did not appear\n");
    return 2;
  }
  TickRecorder ticks(*session.console().controls.Timer2);
  printNote("machine", std::to_string(coreCount()) + " cores (nproc), platform " + platformDescription() +
                           ", console " + std::string(nameOf(*configuration)));
  // The first ticks pay for first paints and caches; the program's steady pace is what counts.
  runEventLoopFor(span(*warmup));

  const TickClock::time_point start = TickClock::now();
  scheduleStall(*stall);
  if (options.has("history")) return measureHistory(session, ticks, *seconds) ? 0 : 1;
  if (!loaded) return measureIdle(session, ticks, *configuration, *seconds, *stall) ? 0 : 1;

  TickClock::time_point loadEnd;
  std::size_t loadProcesses = 0;
  {
    BusyLoad load(coreCount());
    loadProcesses = load.size();
    runEventLoopFor(span(*seconds));
    load.stop();
    loadEnd = TickClock::now();
  }
  runEventLoopFor(span(*after));
  const TickClock::time_point end = TickClock::now();
  printNote("load", std::to_string(loadProcesses) + " spinning processes for " + fixed(*seconds, 0) +
                        " s, then " + fixed(*after, 0) + " s without");
  const bool loadedWithin = report("loaded", paceOver(ticks, start, loadEnd), kRealTimeBudgetPercent);
  const Pace afterLoad = paceOver(ticks, loadEnd, end);
  printNote("pacing after-load intervals", distributionText(afterLoad.intervalsMs));
  const bool afterWithin = reportBursts("after-load", afterLoad);
  return loadedWithin && afterWithin ? 0 : 1;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options =
      parseOptions(argc, argv, {"seconds", "after", "warmup", "console", "stall"}, {"load", "history"});
  if (!options) return 2;
  choosePlatform();
  QApplication application(argc, argv);
  setUpApplication(application);
  return run(*options);
}
