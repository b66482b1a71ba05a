// The bound on a file's timer ticks, counted alike by the runner and the window's replay: a typo such as
// tick 2147483647 is refused at its line instead of running for days.
#pragma once

#include <cstdint>
#include <string_view>

#include "scenario/commands.h"
#include "scenario/values.h"

namespace vornal::script {

// Timer ticks (tick, clock and minute together) a file may run unless it raises the limit: about 95 minutes
// of processing ticks, a few seconds of work.
constexpr std::uint64_t kDefaultTickLimit = 100000;

struct TickCount {
  std::uint64_t used = 0;
  std::uint64_t limit = kDefaultTickLimit;
  std::uint64_t ceiling = UINT64_MAX;  // what a maxticks line may raise the limit to
};

// A line that would run more timer ticks than the file's limit.
class TickLimitError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// A timer line's count of ticks, 1 when it writes none; raises ScriptError for a count that is not one.
int tickCount(Args args, std::string_view command);

// Counts n ticks of command, raising TickLimitError when they would pass the limit. option: how the caller's
// command line raises it ("--max-ticks N"), empty when only a maxticks line can.
void countTicks(TickCount& ticks, int n, std::string_view command, std::string_view option);

// A maxticks line: its limit, never above the ceiling.
void setTickLimit(TickCount& ticks, Args args);

}  // namespace vornal::script
