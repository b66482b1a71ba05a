/*
 * Keeps a file's running total of timer ticks within a limit that the file itself may move.
 * tickCount reads a line's count, and countTicks either adds it to the caller's TickCount or
 * throws and leaves that unchanged. setTickLimit moves the limit for the counts that follow.
 */
#include "scenario/tick_limit.h"

#include <algorithm>
#include <climits>
#include <string>

namespace vornal::script {

int tickCount(Args args, std::string_view command) {
  if (args.empty()) return 1;
  return static_cast<int>(requireWhole(bareWord(args[0], "a count"), command, 0, INT_MAX));
}

void countTicks(TickCount& ticks, int n, std::string_view command, std::string_view option) {
  const auto total = static_cast<std::uint64_t>(n);
  // Compares with what is left, as used + total could overflow. The min covers a limit lowered
  // below what has run: used 500 and limit 100 leave 100 - 100 = 0, so only a count of 0 passes.
  if (total > ticks.limit - std::min(ticks.used, ticks.limit)) {
    // Under a ceiling a maxticks line can only lower the limit.
    const std::string line = "a line maxticks N before this one";
    const std::string raise = option.empty() ? "raise it with " + line
                              : ticks.limit == ticks.ceiling
                                  ? "raise it with " + std::string(option)
                                  : "raise it with " + std::string(option) + " or with " + line;
    throw TickLimitError(std::string(command) + " " + std::to_string(n) + " would pass the file's limit of " +
                         std::to_string(ticks.limit) + " timer ticks (tick, clock and minute together, " +
                         std::to_string(ticks.used) + " run so far); " + raise);
  }
  ticks.used += total;
}

void setTickLimit(TickCount& ticks, Args args) {
  const auto limit = static_cast<std::uint64_t>(
      requireWhole(bareWord(args[0], "a tick count"), "maxticks", 0, static_cast<long long>(INT64_MAX)));
  if (limit > ticks.ceiling) {
    throw ScriptError("maxticks: " + std::to_string(limit) + " is over the ceiling of " +
                      std::to_string(ticks.ceiling) + " that this run allows");
  }
  ticks.limit = limit;
}

}  // namespace vornal::script
