// Display beams: the 289 columns of the beam display, where each stands on the window, and the range of
// the inverted levels they show (a smaller level is a stronger beam and a taller bar).
#pragma once

namespace vornal {

inline constexpr int kDisplayBeamEntries = 301;  // arrays indexed by display beam: 0..300
inline constexpr int kLastDisplayBeam = 288;     // display beams in use: 0..288
inline constexpr int kCentreBeam = 144;          // bearing 0 in every configuration
inline constexpr int kLargePointingStep = 20;    // beams an arrow moves the pointing by with Ctrl held

inline constexpr double kColumnOrigin = 692;    // twips, display beam 0
inline constexpr double kColumnSpacing = 36.5;  // twips between display beams

// x of the column of display beam i, in twips.
constexpr double columnX(int displayBeam) {
  return displayBeam * kColumnSpacing + kColumnOrigin;
}

inline constexpr float kLevelFloor = 0.97f;    // strongest level shown
inline constexpr float kLevelCeiling = 3.16f;  // above it a level is shown as kNoBarLevel
inline constexpr float kNoBarLevel = 3.1f;

// The two clamps of a display level: below the floor it is the floor, above the ceiling no bar.
constexpr float clampDisplayLevel(float level) {
  if (level < kLevelFloor) level = kLevelFloor;
  if (level > kLevelCeiling) level = kNoBarLevel;
  return level;
}

}  // namespace vornal
