// Cost of a processing tick's sampling with contacts in the water, as a ratio to the same console's tick
// without any: the medians of rounds of each.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "app/console_window.h"
#include "bench/ratio.h"
#include "dsp/sampling.h"
#include "model/sampling_rate.h"

namespace vornal {
namespace {

constexpr int kRounds = 5;
constexpr int kTicksPerRound = 100;

// The median over rounds of one tick's seconds on a console with the first `contacts` contacts placed.
double medianTickSeconds(ArrayConfiguration configuration, int contacts) {
  RandomSource random(1);
  auto console = createConsole(configuration, random);
  Form_Load(*console);
  for (int i = 0; i < contacts; ++i)
    console->contacts[static_cast<std::size_t>(i)] = Contact{2.0 + i, 300.0 + 15 * i, 90, 12, {}};
  std::array<double, kRounds> rounds{};
  for (double& r : rounds) {
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < kTicksPerRound; ++t)
      calcolo(*console);
    r = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kTicksPerRound;
  }
  std::sort(rounds.begin(), rounds.end());
  return rounds[kRounds / 2];
}

void BM_calcoloWithEightContacts(benchmark::State& st) {
  const auto configuration = static_cast<ArrayConfiguration>(st.range(0));
  double with = 0, without = 0;
  for (auto _ : st) {
    without = medianTickSeconds(configuration, 0);
    with = medianTickSeconds(configuration, kMaxContacts);
  }
  st.counters["tick_us_none"] = without * 1e6;
  st.counters["tick_us_eight"] = with * 1e6;
  st.counters["ratio_to_none"] = with / without;
  bench::reportRatio(st, with, kSamplesPerTick / kSamplesPerSecond, "tick_budget",
                     std::string(nameOf(configuration)));
}
BENCHMARK(BM_calcoloWithEightContacts)->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vornal
