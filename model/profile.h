// Everything that differs between the array configurations, as data: one profile row each, from its name
// and its selector label to its layout differences and every table of its procedures.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "model/array_configuration.h"
#include "model/coincidence_rule.h"
#include "model/display_beams.h"

namespace vornal {

// An inclusive range of display beams.
struct BeamRange {
  std::int16_t first, last;
  constexpr bool contains(int beam) const { return beam >= first && beam <= last; }
};

constexpr bool anyContains(std::span<const BeamRange> ranges, int beam) {
  for (const BeamRange& r : ranges) {
    if (r.contains(beam)) return true;
  }
  return false;
}

// Which packed value of a snapshot a preformed beam looks up.
enum class IndexSource : std::uint8_t { B1, B2, B3, I1, I2, I3, I4 };
inline constexpr int kIndexSources = 7;

struct PreformedBeam {
  int table;                       // coincidence table number, from 1
  IndexSource index;               // index into that table
  std::int16_t displayBeam;        // display beam fed by its output
  std::int16_t secondDisplayBeam;  // a second display beam fed by it, or -1
};

// beamOutput[target] = (beamOutput[towards] - beamOutput[from]) * weight + beamOutput[from];
// a taper (towards < 0) is beamOutput[from] * weight.
struct FillRule {
  std::int16_t target, from, towards;
  double weight;
};

// entry = Int((degreesPerBeam * i + offset) * 100) / 100 for the display beams of the range.
struct BearingRule {
  BeamRange beams;
  double degreesPerBeam;
  double offset;
};

struct SimulationProfile {
  std::span<const BeamRange> forcedLevels;  // set to 4 on every tick
  BeamRange simulated;                      // the picture's range R
  bool resetPositionWhileOff;               // simTickCount and simTargetPosition restart too
  double positionStep;                      // D
  double beamsPerPosition;                  // M
  double movingDepth;                       // A
  double fixedTargetBeam;                   // F
  double fadingTargetBeam;
};

struct InterpolationProfile {
  bool windowFollowsScroll;  // seven sampled beams round the scroll value, else 1..36
  BeamRange computed;
  BeamRange replaced;
};

// A control's place in its window: left, top, width, height in twips.
struct TwipBox {
  double left, top, width, height;
};

// A tick line of the bearing scale, vertical at x.
struct TickLine {
  std::string_view name;
  double x;
};

// What the layout of one console window does differently from the others.
struct ConsoleLayoutProfile {
  TwipBox bearingReadout;  // Label5
  std::string_view nameplateCaption;
  double nameplateWidth;  // Label8
  TwipBox scaleText;      // Label4
  std::string_view scaleCaption;
  std::span<const TickLine> ticks;  // left to right
};

struct ConfigurationProfile {
  ArrayConfiguration configuration;
  std::string_view name;  // as the scenario runner and the messages spell it

  // Selector and window.
  std::string_view selectorLabel;  // the label of Form1 that opens this console
  std::string_view selectorCaption;
  TwipBox selectorBox;
  std::string_view selectorToolTip;
  std::string_view waitCaption;
  std::string_view formName;
  std::string_view windowCaption;
  ConsoleLayoutProfile layout;

  // Tables.
  std::span<const CoincidenceRule> coincidenceRules;
  std::span<const BearingRule> bearingRules;  // empty: the bearing table holds texts
  bool bearingAsText;

  // Sampling and integration.
  std::span<const PreformedBeam> preformedBeams;
  std::span<const FillRule> fills;

  SimulationProfile simulation;

  // Beam display.
  BeamRange drawn;
  std::span<const BeamRange> yellowBars;

  // Readouts, pointing and tracking.
  std::span<const BeamRange> bearingShown;  // BRQ shows the bearing here, " <<<>>>" elsewhere
  bool bearingHasMark;                      // false: the caption is the table text itself
  BeamRange pointingLimits;                 // of pointedBeam, the key-down and the display click
  bool keyDownLimits;
  bool displayClickPoints;
  std::int16_t trackingLowerLimit;
  std::string_view snrCaptionWhileInterpolating;
  InterpolationProfile interpolation;
  int scrollValueAtLoad;

  // Parameters.
  int startupPreset;  // row of the preset table
  std::string_view restoreRcCaption;

  // Range prediction.
  double arrayArea;
};

const ConfigurationProfile& profileOf(ArrayConfiguration configuration);

// Every configuration's profile, in the order of kConfigurations.
std::span<const ConfigurationProfile> profiles();

}  // namespace vornal
