// Cost of the console's load (the coincidence tables) and of one processing tick's integration, each also
// reported as a ratio to its reference: memset of as many bytes, and the tick's real-time budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/console_window.h"
#include "bench/ratio.h"
#include "dsp/sampling.h"
#include "model/sampling_rate.h"
#include "range/range_prediction.h"
#include "tables/coincidence_tables.h"

namespace vornal {
namespace {

using bench::Clock;
using bench::reportRatio;
using bench::secondsPerIteration;
using bench::secondsSince;

std::size_t tableBytes(const ConfigurationProfile& p) {
  std::size_t bytes = 0;
  for (const CoincidenceRule& r : p.coincidenceRules)
    bytes += static_cast<std::size_t>(r.entries);
  return bytes;
}

double secondsOf(void (*work)(void*), void* arg, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < repeats; ++i)
    work(arg);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_buildCoincidenceTables(benchmark::State& st) {
  const auto configuration = static_cast<ArrayConfiguration>(st.range(0));
  const ConfigurationProfile& p = profileOf(configuration);
  ConsoleState s(p.preformedBeams.size());
  const auto start = Clock::now();
  for (auto _ : st) {
    buildCoincidenceTables(s, p);
    benchmark::DoNotOptimize(&s.coincidenceTable);
  }
  const double buildSeconds = secondsPerIteration(st, start);
  std::vector<unsigned char> bytes(tableBytes(p));
  const double memsetSeconds = secondsOf(
      [](void* v) {
        auto& b = *static_cast<std::vector<unsigned char>*>(v);
        std::memset(b.data(), 1, b.size());
        benchmark::ClobberMemory();
      },
      &bytes, 200);
  st.counters["ratio_to_memset"] = buildSeconds / memsetSeconds;
  // A whole console load is to stay well under 10 ms.
  reportRatio(st, buildSeconds, 0.010, "10ms_load", std::string(nameOf(configuration)));
}
BENCHMARK(BM_buildCoincidenceTables)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_calcolo(benchmark::State& st) {
  const auto configuration = static_cast<ArrayConfiguration>(st.range(0));
  RandomSource random(1);
  auto console = createConsole(configuration, random);
  Form_Load(*console);
  const auto start = Clock::now();
  for (auto _ : st)
    calcolo(*console);
  reportRatio(st, secondsPerIteration(st, start), kSamplesPerTick / kSamplesPerSecond, "tick_budget",
              std::string(nameOf(configuration)));
}
BENCHMARK(BM_calcolo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The same with "In&terp." on: interpolazione forms its sums at the end of every calcolo.
void BM_calcoloInterpolating(benchmark::State& st) {
  const auto configuration = static_cast<ArrayConfiguration>(st.range(0));
  RandomSource random(1);
  auto console = createConsole(configuration, random);
  Form_Load(*console);
  console->controls.Check2->value = 1;
  const auto start = Clock::now();
  for (auto _ : st)
    calcolo(*console);
  reportRatio(st, secondsPerIteration(st, start), kSamplesPerTick / kSamplesPerSecond, "tick_budget",
              std::string(nameOf(configuration)));
}
BENCHMARK(BM_calcoloInterpolating)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornal

namespace vornal {
namespace {

// The range calculation runs inside the click: reported against one 60 Hz frame.
void BM_calcoloportata(benchmark::State& st) {
  RandomSource random(1);
  auto console = createConsole(ArrayConfiguration::conformal, random);
  Form_Load(*console);
  console->state.rcSeconds = 0.05f;
  console->state.snrDb = -25;
  const auto start = Clock::now();
  for (auto _ : st) {
    calcoloportata(*console);
    benchmark::DoNotOptimize(console->controls.Label9->caption.data());
  }
  constexpr double kFrameSeconds = 1.0 / 60;
  reportRatio(st, secondsPerIteration(st, start), kFrameSeconds, "16.7ms_frame");
}
BENCHMARK(BM_calcoloportata)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornal
