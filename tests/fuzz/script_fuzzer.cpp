// Feeds arbitrary text to the scenario runner's reader and interpreter: whatever the text, a run ends
// with one of the runner's statuses, without a crash or a sanitizer report. The window's replay reads the
// same text: it keeps the lines it plays, in the file's order, or names why it cannot play it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/console_window.h"
#include "model/console.h"
#include "scenario/replay_lines.h"
#include "tools/script/interpreter.h"
#include "ui/key_reference.h"

namespace {

// Enough processing ticks to reach the simulation's and the tracking's states, few enough to stay fast.
constexpr std::uint64_t kTimerEventsPerInput = 200;

struct Tables {
  vornal::CoincidenceTableSet coincidence;
  vornal::BearingTable bearing;
};

// Building the tables of a console takes longer under the sanitizers than all the rest of an input: each
// configuration's are built by the first input that opens it and copied into every later console of it,
// so that what an input changes in its console's tables never reaches the next input.
void loadCachedTables(vornal::Console& console) {
  static std::map<const vornal::ConfigurationProfile*, Tables> cache;
  auto [entry, missing] = cache.try_emplace(&console.profile);
  if (missing) {
    vornal::Form_Load(console);
    entry->second = {console.state.coincidenceTable, console.state.bearingTable};
    return;
  }
  console.state.coincidenceTable = entry->second.coincidence;
  console.state.bearingTable = entry->second.bearing;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The windows' key references depend on nothing an input writes; making the selector's took nine tenths
  // of an input that opens no console.
  static const vornal::KeyReferences keys = vornal::makeKeyReferences();
  vornal::script::ScriptRunner runner(keys);
  runner.limitTimerEvents(kTimerEventsPerInput);
  runner.writesFiles = false;
  // A short ring: an input runs a few hundred ticks, and each opens a console of its own.
  runner.application().historyCapacity = 256;
  runner.application().loadTables = loadCachedTables;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const vornal::script::ReplayRead replay = vornal::script::parseReplayScript("fuzz", text);
  if (replay.script.has_value() == !replay.problem.empty()) std::abort();
  if (replay.script) {
    long last = replay.script->openLine;
    for (const vornal::script::ReplayLine& line : replay.script->lines) {
      if (line.number <= last || line.number > replay.script->lineCount || !line.parsed.command) std::abort();
      last = line.number;
    }
  }
  std::istringstream in(text);
  std::ostringstream out, err;
  const auto status = vornal::script::runScript(runner, in, "fuzz", out, err);
  const int code = static_cast<int>(status);
  if (code < 0 || code > static_cast<int>(vornal::script::Status::overTickLimit)) std::abort();
  return 0;
}
