// The strongest beam of each of the last ticks, kept for the operator who asks where the strongest beam is;
// no procedure of the console reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vornal {

struct StrongestSighting {
  std::int16_t beam;
  float level;     // its display level: the smaller, the stronger
  double output;   // its raw integrator value, which tells apart beams the display shows alike
  float snrDb;     // as the S/N readout would give it for that beam
  bool snrKnown;   // false while the display shows the simulation or the interpolated curve
  bool standsOut;  // false on a flat display: every beam watched at the same level
};

struct StrongestBeamWatch {
  // Oldest first. A few dozen, dropped from the front: a vector keeps its room, where a deque would take a
  // new block every few dozen ticks.
  std::vector<StrongestSighting> recent;
  // The beam an answer would name now, the strongest of recent; -1 while no beam stood out.
  std::int16_t named = -1;
  std::string report;         // the last answer given, empty until the operator asks and once it is stale
  std::size_t reportAge = 0;  // the ticks watched since that answer
};

}  // namespace vornal
