// The strongest beam of each of the last ticks, kept for the operator who asks where the strongest beam is;
// no procedure of the console reads it.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace vornal {

struct StrongestSighting {
  std::int16_t beam;
  float level;    // its display level: the smaller, the stronger
  float snrDb;    // as the S/N readout would give it for that beam
  bool snrKnown;  // false while the display shows the simulation or the interpolated curve
};

struct StrongestBeamWatch {
  std::deque<StrongestSighting> recent;  // oldest first
  std::string report;                    // the last answer given, empty until the operator asks
};

}  // namespace vornal
