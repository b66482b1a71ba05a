// Benchmarks report each cost as a ratio to its budget: a counter for machine-readable output and the same
// figure as a percentage in the label, where it reads without the counters' SI prefixes.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace vornal::bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds per iteration of the benchmark loop that started at start.
inline double secondsPerIteration(const benchmark::State& st, Clock::time_point start) {
  return secondsSince(start) / static_cast<double>(st.iterations());
}

inline void reportRatio(benchmark::State& st, double seconds, double budgetSeconds,
                        const std::string& budgetName, const std::string& what = "") {
  const double ratio = seconds / budgetSeconds;
  st.counters["ratio_to_" + budgetName] = ratio;
  char text[160];
  std::snprintf(text, sizeof text, "%s%s%.3f %% of %s", what.c_str(), what.empty() ? "" : ": ", 100 * ratio,
                budgetName.c_str());
  st.SetLabel(text);
}

}  // namespace vornal::bench
