// Feeds arbitrary text to the scenario runner's reader and interpreter: whatever the text, a run ends
// with one of the runner's statuses, without a crash or a sanitizer report. The window's replay reads and
// plays the same texts in replay_fuzzer.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/fuzz/fuzz_console.h"
#include "tools/script/interpreter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vornal::script::ScriptRunner runner(fuzzing::keyReferences());
  runner.limitTimerEvents(fuzzing::kTimerEventsPerInput);
  runner.writesFiles = false;
  fuzzing::prepare(runner.application());
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::ostringstream out, err;
  const auto status = vornal::script::runScript(runner, in, "fuzz", out, err);
  const int code = static_cast<int>(status);
  if (code < 0 || code > static_cast<int>(vornal::script::Status::unchecked)) std::abort();
  return 0;
}
