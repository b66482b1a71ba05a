// Cost of the console's load (the coincidence tables) and of one processing tick's integration, each also
// reported as a ratio to its reference: memset of as many bytes, and the tick's real-time budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "app/console.h"
#include "dsp/sampling.h"
#include "tables/coincidence_tables.h"

namespace vornal {
namespace {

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
  for (auto _ : st) {
    buildCoincidenceTables(s, p);
    benchmark::DoNotOptimize(s.coincidenceTable.data());
  }
  std::vector<unsigned char> bytes(tableBytes(p));
  const double memsetSeconds = secondsOf(
      [](void* v) {
        auto& b = *static_cast<std::vector<unsigned char>*>(v);
        std::memset(b.data(), 1, b.size());
        benchmark::ClobberMemory();
      },
      &bytes, 200);
  st.counters["memset_s"] = memsetSeconds;
  st.counters["ratio_to_memset"] = benchmark::Counter(
      memsetSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  st.SetLabel(std::string(nameOf(configuration)));
}
BENCHMARK(BM_buildCoincidenceTables)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_calcolo(benchmark::State& st) {
  const auto configuration = static_cast<ArrayConfiguration>(st.range(0));
  RandomSource random(1);
  auto console = createConsole(configuration, random);
  Form_Load(*console);
  for (auto _ : st)
    calcolo(*console);
  constexpr double kTickBudget = kSamplesPerTick / kSamplesPerSecond;
  // Seconds per iteration divided by the budget: 0.01 is 1 % of the tick.
  st.counters["ratio_to_tick_budget"] = benchmark::Counter(
      kTickBudget, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  st.SetLabel(std::string(nameOf(configuration)));
}
BENCHMARK(BM_calcolo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vornal
