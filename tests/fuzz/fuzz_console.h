// What both fuzz targets give the applications they make, one an input: the tables and the key references,
// which depend on nothing an input writes, made once each; a short history ring.
#pragma once

#include <cstdint>
#include <map>

#include "app/application.h"
#include "app/console_window.h"
#include "model/console.h"
#include "ui/key_reference.h"

namespace fuzzing {

// Enough processing ticks to reach the simulation's and the tracking's states, few enough to stay fast.
constexpr std::uint64_t kTimerEventsPerInput = 200;

struct Tables {
  vornal::CoincidenceTableSet coincidence;
  vornal::BearingTable bearing;
};

// Building the tables of a console takes longer under the sanitizers than all the rest of an input: each
// configuration's are built by the first input that opens it and copied into every later console of it,
// so that what an input changes in its console's tables never reaches the next input.
inline void loadCachedTables(vornal::Console& console) {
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

// The windows' key references: making the selector's was nine tenths of an input that opens no console.
inline const vornal::KeyReferences& keyReferences() {
  static const vornal::KeyReferences keys = vornal::makeKeyReferences();
  return keys;
}

inline void prepare(vornal::Application& app) {
  // A short ring: an input runs a few hundred ticks, and each opens a console of its own.
  app.historyCapacity = 256;
  app.loadTables = loadCachedTables;
}

}  // namespace fuzzing
