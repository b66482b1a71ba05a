// vornal-latency: the delay from an operator's input to the repaint that shows it, while the processing
// ticks run. Another thread plays the operator: at random moments it hands an input to the window's thread
// (a press and a release of "G.&video -", a Right or Left arrow on the pointing scroll bar), as input from
// the window system arrives, queued behind whatever the window is doing. The delay runs from that moment
// to the end of the first paint of the widget that shows the change.
//
//   vornal-latency [--samples 200] [--warmup 2] [--console conformal]
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QWidget>
#include <QtTest>

#include "bench/desktop/measure_session.h"

namespace vornal::bench {
namespace {

constexpr double kBudgetMs = 16;
constexpr auto kPaintTimeout = std::chrono::seconds(1);

enum class Input { buttonPress, buttonRelease, scrollKey };
constexpr Input kInputs[] = {Input::buttonPress, Input::buttonRelease, Input::scrollKey};

const char* figureName(Input input) {
  switch (input) {
    case Input::buttonPress:
      return "latency Command8 press";
    case Input::buttonRelease:
      return "latency Command8 release";
    case Input::scrollKey:
      return "latency HScroll1 arrow";
  }
  return "";
}

constexpr auto kInputEventType = static_cast<QEvent::Type>(QEvent::User + 71);

// An input that arrived at a moment, for the window's thread to deliver.
struct InputEvent : QEvent {
  InputEvent(Input what, int serialNumber) : QEvent(kInputEventType), input(what), serial(serialNumber) {}
  Input input;
  int serial;
};

// Lives on the window's thread: delivers the inputs to the widgets and times the paint that follows.
class LatencyProbe : public QObject {
 public:
  LatencyProbe(QWidget& button, QWidget& scroll) : button_(button), scroll_(scroll) {
    button_.installEventFilter(this);
    scroll_.installEventFilter(this);
  }
  ~LatencyProbe() override {
    button_.removeEventFilter(this);
    scroll_.removeEventFilter(this);
  }

  // From the operator's thread: the input arrives now; waits for its paint. Milliseconds, or nullopt when
  // nothing was painted in time.
  std::optional<double> inject(Input input) {
    std::unique_lock lock(mutex_);
    const int serial = ++serial_;
    injectedAt_ = TickClock::now();
    QCoreApplication::postEvent(this, new InputEvent(input, serial));
    const bool painted =
        changed_.wait_for(lock, kPaintTimeout, [this, serial] { return paintedSerial_ == serial; });
    if (!painted) return std::nullopt;
    return milliseconds(paintedAt_ - injectedAt_);
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kInputEventType) return QObject::event(event);
    const auto& e = static_cast<const InputEvent&>(*event);
    {
      const std::lock_guard lock(mutex_);
      awaited_ = e.input == Input::scrollKey ? &scroll_ : &button_;
      awaitedSerial_ = e.serial;
    }
    switch (e.input) {
      case Input::buttonPress:
        QTest::mousePress(&button_, Qt::LeftButton, Qt::NoModifier, button_.rect().center());
        break;
      case Input::buttonRelease:
        QTest::mouseRelease(&button_, Qt::LeftButton, Qt::NoModifier, button_.rect().center());
        break;
      case Input::scrollKey: {
        // Right then Left, so that the pointing always moves and never sits at a limit.
        const Qt::Key key = scrollKeys_++ % 2 == 0 ? Qt::Key_Right : Qt::Key_Left;
        QTest::keyPress(&scroll_, key);
        QTest::keyRelease(&scroll_, key);
        break;
      }
    }
    return true;
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || watched != awaited_) return false;
    // The change is on the screen once the widget has painted itself: paint it here, then take the time.
    static_cast<QObject*>(watched)->event(event);
    const TickClock::time_point now = TickClock::now();
    {
      const std::lock_guard lock(mutex_);
      paintedAt_ = now;
      paintedSerial_ = awaitedSerial_;
      awaited_ = nullptr;
    }
    changed_.notify_all();
    return true;
  }

 private:
  QWidget& button_;
  QWidget& scroll_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int serial_ = 0;
  TickClock::time_point injectedAt_;
  QObject* awaited_ = nullptr;  // window's thread only
  int awaitedSerial_ = 0;
  int scrollKeys_ = 0;  // window's thread only
  int paintedSerial_ = 0;
  TickClock::time_point paintedAt_;
};

struct Samples {
  std::vector<double> ms;
  int missed = 0;  // no paint within the timeout
};

int run(const Options& options) {
  const std::optional<double> samples = numberOption(options, "samples", 200);
  const std::optional<double> warmup = numberOption(options, "warmup", 2);
  const std::optional<double> seedOption = numberOption(options, "seed", 1);
  const std::optional<ArrayConfiguration> configuration = consoleOption(options);
  if (!samples || !warmup || !seedOption || !configuration) return 2;

  DesktopSession session;
  if (!session.openConsole(*configuration)) {
    std::fprintf(stderr, "the console window did not appear\n");
    return 2;
  }
  QWidget* button = session.window().widgetOf("Command8");
  QWidget* scroll = session.window().widgetOf("HScroll1");
  if (!button || !scroll) return 2;
  const TickRecorder ticks(*session.console().controls.Timer2);
  printNote("machine", std::to_string(coreCount()) + " cores (nproc), platform " + platformDescription() +
                           ", console " + std::string(nameOf(*configuration)));
  runEventLoopFor(std::chrono::duration_cast<TickClock::duration>(std::chrono::duration<double>(*warmup)));

  LatencyProbe probe(*button, *scroll);
  Samples results[std::size(kInputs)];
  QEventLoop loop;
  const auto count = static_cast<int>(*samples);
  const auto seed = static_cast<std::uint64_t>(*seedOption);
  std::thread operatorThread([&] {
    std::mt19937_64 random(seed);
    // Any phase of the tick, a little apart so that each input is seen on its own.
    std::uniform_real_distribution<double> pauseMs(10, 10 + 2 * kPeriodMs);
    for (int i = 0; i < count; ++i) {
      for (std::size_t k = 0; k < std::size(kInputs); ++k) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(pauseMs(random)));
        if (const std::optional<double> ms = probe.inject(kInputs[k])) {
          results[k].ms.push_back(*ms);
        } else {
          ++results[k].missed;
        }
      }
    }
    QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
  });
  const std::size_t ticksBefore = ticks.starts().size();
  loop.exec();
  operatorThread.join();
  const std::size_t ticksDuring = ticks.starts().size() - ticksBefore;

  printNote("ticks", std::to_string(ticksDuring) + " processing ticks ran meanwhile");
  bool within = ticksDuring > 0;
  for (std::size_t k = 0; k < std::size(kInputs); ++k) {
    const Distribution d = distributionOf(results[k].ms);
    const bool ok = results[k].missed == 0 && d.count > 0 && d.p99 < kBudgetMs;
    within = within && ok;
    std::string value = "p50 " + fixed(d.p50, 2) + " ms, p99 " + fixed(d.p99, 2) + " ms, max " +
                        fixed(d.max, 2) + " ms (" + std::to_string(d.count) + " samples";
    if (results[k].missed > 0) value += ", " + std::to_string(results[k].missed) + " without a repaint";
    printFigure(figureName(kInputs[k]), value + ")", "p99 under 16 ms", d.p99 / kBudgetMs, ok);
  }
  return within ? 0 : 1;
}

}  // namespace
}  // namespace vornal::bench

int main(int argc, char** argv) {
  using namespace vornal::bench;
  const std::optional<Options> options =
      parseOptions(argc, argv, {"samples", "warmup", "seed", "console"}, {});
  if (!options) return 2;
  choosePlatform();
  QApplication application(argc, argv);
  setUpApplication(application);
  return run(*options);
}
