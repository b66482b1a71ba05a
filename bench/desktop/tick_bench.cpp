// One processing tick as the desktop runs it, on the offscreen platform: Timer2's handler (the display's
// columns and the whole processing chain), the tick's lines painted into the surface image and the display
// region presented; and the painting and presenting alone. Each reported as a share of the tick's real-time
// budget, 800 samples at 14 000 a second (57.1 ms): "budget" 0.02 is 2 %.
#include <benchmark/benchmark.h>

#include "bench/ratio.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "app/application.h"
#include "app/console_window.h"
#include "desktop/desktop_host.h"
#include "desktop/look.h"
#include "forms/operations.h"
#include "model/random_source.h"
#include "model/sampling_rate.h"

namespace {

using vornal::desktop::FormWindow;

constexpr double kTickSeconds = vornal::kSamplesPerTick / vornal::kSamplesPerSecond;

// A conformal console at that window size, past its first clock tick, ticking only when asked.
struct OpenConsole {
  vornal::RandomSource random{1};
  vornal::Application application{random};
  vornal::desktop::DesktopHost host{application};
  FormWindow* window = nullptr;

  explicit OpenConsole(QSize size) {
    host.showSelector();
    vornal::openConsole(application, vornal::ArrayConfiguration::conformal);
    window = host.consoleWindow();
    window->stopTimers();
    window->showNormal();
    window->resize(size);
    QCoreApplication::processEvents();
    window->dispatch([this] { vornal::Timer1_Timer(*application.console); });
    present();
  }

  // Delivers the pending repaint of the display region, as the event loop does after a tick.
  static void present() { QCoreApplication::processEvents(); }
};

void reportBudget(benchmark::State& state, vornal::bench::Clock::time_point start) {
  vornal::bench::reportRatio(state, vornal::bench::secondsPerIteration(state, start), kTickSeconds,
                             "57.1ms_tick");
}

void BM_desktopTick(benchmark::State& state) {
  OpenConsole console(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  const auto start = vornal::bench::Clock::now();
  for (auto _ : state) {
    console.window->processingTick();
    OpenConsole::present();
  }
  reportBudget(state, start);
}

void BM_desktopPaintOnly(benchmark::State& state) {
  OpenConsole console(QSize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  console.window->processingTick();
  // With the timer disabled a tick paints the last tick's lines again and presents them, nothing more.
  console.window->dispatch([&] { forms::setEnabled(*console.application.console->controls.Timer2, false); });
  const auto start = vornal::bench::Clock::now();
  for (auto _ : state) {
    console.window->processingTick();
    OpenConsole::present();
  }
  reportBudget(state, start);
}

BENCHMARK(BM_desktopTick)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_desktopPaintOnly)
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vornal::desktop::setUpLook(application);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
