// Feeds arbitrary text to the scenario runner's reader and interpreter: whatever the text, a run ends
// with status 0, 1 or 2, without a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/script/interpreter.h"

// Enough processing ticks to reach the simulation's and the tracking's states, few enough to stay fast.
constexpr std::uint64_t kTimerEventsPerInput = 200;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vornal::script::ScriptRunner runner;
  runner.limitTimerEvents(kTimerEventsPerInput);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  const auto status = vornal::script::runScript(runner, in, "fuzz", out, err);
  const int code = static_cast<int>(status);
  if (code < 0 || code > 2) std::abort();
  return 0;
}
