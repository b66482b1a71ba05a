// What the measuring tools share: the real program's windows started as its main() starts them, a console
// opened by the operator's click on its selector label, the processing ticks timestamped, the event loop run
// for a while, and the figures printed one a line with their budgets.
#pragma once

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QApplication>

#include "app/application.h"
#include "desktop/desktop_host.h"
#include "desktop/form_window.h"
#include "desktop/tick_pacer.h"
#include "forms/control.h"
#include "model/array_configuration.h"
#include "model/random_source.h"

namespace vornal::bench {

using desktop::TickClock;

inline constexpr double kPeriodMs = std::chrono::duration<double, std::milli>(desktop::kTickPeriod).count();

// Chooses the platform before the application exists: a display when there is one, else the offscreen
// platform with a 1920 x 1080 screen. A platform named in QT_QPA_PLATFORM is left as it is.
void choosePlatform();

// As main() does once the application exists (the windows' look), and numbers printed and read with a point
// whatever the locale Qt took from the environment.
void setUpApplication(QApplication& application);

// The platform and the primary screen's size, e.g. "offscreen 1920x1080".
std::string platformDescription();

// Every processing tick's start and the time its handler took, recorded by wrapping the timer's handler;
// the handler is put back when the recorder goes. Room for reservedTicks is taken at once, so that no tick
// of a timed run pays for a reallocation; a run that measures memory takes none, not to add to its figure.
class TickRecorder {
 public:
  static constexpr std::size_t kTimedRunTicks = 1 << 14;  // a minute and more
  explicit TickRecorder(forms::Control& timer, std::size_t reservedTicks = kTimedRunTicks);
  ~TickRecorder();
  TickRecorder(const TickRecorder&) = delete;
  TickRecorder& operator=(const TickRecorder&) = delete;

  const std::vector<TickClock::time_point>& starts() const { return starts_; }
  // Runs at the start of every tick, before its handler.
  std::function<void()> beforeEach;
  const std::vector<TickClock::duration>& handlerTimes() const { return handlerTimes_; }

 private:
  forms::Control& timer_;
  std::function<void()> original_;
  std::vector<TickClock::time_point> starts_;
  std::vector<TickClock::duration> handlerTimes_;
};

// The program as main() builds it, with a fixed seed so that runs compare.
struct DesktopSession {
  explicit DesktopSession(std::uint64_t seed = 1);

  // Shows the selector and opens that console by an operator's click on its label; waits until the
  // console's window is on the screen. Returns nullptr when it does not appear.
  desktop::FormWindow* openConsole(ArrayConfiguration configuration);
  // Shows the selector and waits until its window is on the screen; false when it does not appear.
  bool showSelector();
  Console& console() { return *application.console; }
  desktop::FormWindow& window() { return *host.consoleWindow(); }

  RandomSource random;
  Application application;
  desktop::DesktopHost host;
};

// Runs the event loop for that long, as the program's own loop runs (no polling sleeps).
void runEventLoopFor(TickClock::duration duration);
// Runs the event loop until the condition holds or the time is up; returns whether it holds.
bool runEventLoopUntil(const std::function<bool()>& condition, TickClock::duration timeout);

double milliseconds(TickClock::duration duration);

struct Distribution {
  double p50 = 0, p99 = 0, max = 0;
  std::size_t count = 0;
};
// Nearest-rank percentiles.
Distribution distributionOf(std::vector<double> values);

// The machine's cores as nproc counts them.
unsigned coreCount();

// One figure a line: its name, its value, its budget and the ratio of the value to the budget, whether it
// is within the budget, and the machine.
void printFigure(std::string_view name, std::string_view value, std::string_view budget,
                 std::optional<double> ratio, bool within, int ratioDecimals = 3);
// A line of context that has no budget.
void printNote(std::string_view name, std::string_view text);

// "--name value" options after the program name; false with a message for anything else.
struct Options {
  std::vector<std::pair<std::string, std::string>> values;  // name without the dashes, value
  std::vector<std::string> flags;
  bool has(std::string_view flag) const;
  std::optional<std::string> value(std::string_view name) const;
};
std::optional<Options> parseOptions(int argc, char** argv, const std::vector<std::string_view>& valueNames,
                                    const std::vector<std::string_view>& flagNames);
// The console named by --console, the conformal one without it; nullopt for an unknown name.
std::optional<ArrayConfiguration> consoleOption(const Options& options);
// The number given to --name, fallback without it; nullopt for text that is no positive number.
std::optional<double> numberOption(const Options& options, std::string_view name, double fallback);

// The CPU time this process has used, every thread, user and system, in milliseconds.
double cpuMilliseconds();
double megabytes(long kibibytes);  // 10^6 bytes
// A field of /proc/self/status in kibibytes ("VmHWM", "VmRSS"), or -1.
long statusKibibytes(const std::string& field);
// The steady clock's count in nanoseconds, as another process on the machine reads it too.
long long steadyNanoseconds(TickClock::time_point t);
TickClock::time_point fromSteadyNanoseconds(long long nanoseconds);

// What the floor, vornal-floor, measured: the least a Qt program spends on a window of the same size that
// repaints a region of the same size at the same pace.
struct FloorFigures {
  double launchMs = -1;  // from its start to its window's first exposure
  double cpuMs = 0;
  int ticks = 0;
  double seconds = 0;
  long peakKib = -1;
  double cpuShare() const { return seconds > 0 ? cpuMs / (seconds * 1e3) : 0; }
  double cpuPerTickMs() const { return ticks > 0 ? cpuMs / ticks : 0; }
};

// The repaint region the floor is to repaint each tick.
struct FloorRegion {
  int rects = 1;
  long pixels = 85000;
};

// The repaint region of the ticks so far, on average.
struct RegionSampler {
  double rects = 0, pixels = 0, changed = 0;
  int samples = 0;
  void sample(std::span<const QRect> region, long changedPixels) {
    if (region.empty()) return;
    changed += static_cast<double>(changedPixels);
    rects += static_cast<double>(region.size());
    for (const QRect& r : region)
      pixels += static_cast<double>(r.width()) * r.height();
    ++samples;
  }
  FloorRegion average() const {
    if (samples == 0) return {};
    return {static_cast<int>(std::lround(rects / samples)), std::lround(pixels / samples)};
  }
};

// A program beside this tool's executable, started at once with those arguments after its path and
// that environment (this process's when empty), its standard output read when it ends.
class ChildRun {
 public:
  ChildRun(std::string_view program, std::vector<std::string> arguments,
           std::vector<std::string> environment = {});
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;
  // Waits for it to end; its output, or nullopt when it could not run or did not exit with 0.
  std::optional<std::string> finish();

 private:
  int pid_ = -1;
  int output_ = -1;
};

// The path of this process's executable.
std::string executablePath();

// The floor program running beside this one: it starts at once and is read when finished. With a
// configuration, the work floor: that console's processing tick runs in the floor's window before each
// repaint (vornal-work-floor).
class FloorRun {
 public:
  FloorRun(FloorRegion region, double warmupSeconds, double seconds,
           std::optional<ArrayConfiguration> work = std::nullopt);
  // Waits for it to end; nullopt when it could not run or printed no figures.
  std::optional<FloorFigures> finish();

 private:
  ChildRun run_;
};

// A figure against the floor's: value / floor, within when at most limit times the floor.
void printAgainstFloor(std::string_view name, double value, double floor, std::string_view unit, double limit,
                       int decimals);

// Text of a number with that many decimals.
std::string fixed(double value, int decimals);

}  // namespace vornal::bench
