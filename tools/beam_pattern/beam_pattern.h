// Each preformed beam's mean coincidence score against a contact's bearing round the circle, and its plot as
// a grey PNG: the picture of where the array's beams look.
#pragma once

#include <string>
#include <vector>

#include "model/array_configuration.h"

namespace vornal::beam_pattern {

struct PatternSweep {
  double stepDeg;                           // bearings 0, step, 2 step, ... below 360
  std::vector<double> beamBearingDeg;       // each preformed beam's display beam's bearing
  std::vector<std::vector<double>> scores;  // scores[bearing step][preformed beam]
};

// ticksPerBearing ticks of one +10 dB stationary contact at each bearing, after one that fills its past.
PatternSweep sweep(ArrayConfiguration configuration, double stepDeg, int ticksPerBearing);

inline constexpr int kPlotHeight = 240;

// A column a bearing step, kPlotHeight rows: white ground, a light grey line every 30 degrees, each beam's
// curve dark (neighbouring beams alternately black and mid grey) and a mark at the foot under its bearing.
std::string patternPng(const PatternSweep& sweep, const std::string& consoleName);

}  // namespace vornal::beam_pattern
