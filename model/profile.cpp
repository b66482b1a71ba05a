#include "model/profile.h"

#include <array>
#include <cstddef>

#include "model/coincidence_rules.h"

namespace vornal {
namespace {

using enum IndexSource;

constexpr std::int16_t s16(int v) {
  return static_cast<std::int16_t>(v);
}

// ---- Preformed beams: the table, the index and the display beam of every accumulator.

constexpr auto kConformalBeams = [] {
  std::array<PreformedBeam, 13> beams{};
  for (int k = 0; k <= 12; ++k)
    beams[k] = {k + 1, k <= 5 ? I1 : I2, s16(96 + 8 * k), -1};
  return beams;
}();

constexpr auto kCircularBeams = [] {
  std::array<PreformedBeam, 36> beams{};
  beams[0] = {1, B1, 284, -1};
  for (int k = 1; k <= 15; ++k)
    beams[k] = {k + 1, I1, s16(8 * k - 4), -1};
  beams[16] = {1, B2, 124, -1};
  for (int k = 17; k <= 31; ++k)
    beams[k] = {k - 15, I2, s16(8 * k - 4), -1};
  beams[32] = {1, B3, 252, -1};
  beams[33] = {2, I4, 260, -1};
  beams[34] = {1, I3, 268, -1};
  beams[35] = {4, I4, 276, -1};
  return beams;
}();

constexpr auto kIlluminationBeams = [] {
  std::array<PreformedBeam, 21> beams{};
  beams[0] = {1, I1, 268, -1};
  beams[1] = {2, I1, 260, -1};
  beams[2] = {3, I1, 24, -1};
  beams[3] = {4, I1, 20, -1};
  beams[4] = {5, I1, 16, 272};
  for (int k = 5; k <= 20; ++k)
    beams[k] = {k + 1, k <= 11 ? I2 : I3, s16(84 + 8 * (k - 5)), -1};
  return beams;
}();

// ---- Fills of the display beams between and beside the preformed beams.

template <std::size_t N>
struct FillList {
  std::array<FillRule, N> rules{};
  std::size_t size = 0;
  constexpr void add(int target, int from, int towards, double weight) {
    rules[size++] = {s16(target), s16(from), s16(towards), weight};
  }
  constexpr void taper(int target, int from, double weight) { add(target, from, -1, weight); }
  // The standard fill between preformed beams eight display beams apart, for d = first, first + 8, ..., last.
  constexpr void between(int first, int last) {
    for (int d = first; d <= last; d += 8) {
      for (int j = 1; j <= 7; ++j)
        add(d + j, d, d + 8, j / 8.0);
    }
  }
};

constexpr auto kConformalFills = [] {
  FillList<12 * 7> f;
  f.between(96, 184);
  return f;
}();

constexpr auto kCircularFills = [] {
  FillList<8 + 35 * 7> f;
  for (int j = 0; j <= 3; ++j)
    f.taper(j, 4, (4 + j) / 8.0);
  for (int j = 0; j <= 3; ++j)
    f.taper(285 + j, 284, (7 - j) / 8.0);
  f.between(4, 276);
  return f;
}();

constexpr auto kIlluminationFills = [] {
  FillList<3 + 3 + 7 + 2 + 7 + 3 + 15 * 7> f;
  for (int j = 1; j <= 3; ++j)
    f.add(16 + j, 16, 20, j / 4.0);
  for (int j = 1; j <= 3; ++j)
    f.add(20 + j, 20, 24, j / 4.0);
  for (int j = 1; j <= 7; ++j)
    f.taper(24 + j, 24, (8 - j) / 8.0);
  f.taper(258, 260, 3 / 8.0);
  f.taper(259, 260, 5 / 8.0);
  for (int j = 1; j <= 7; ++j)
    f.add(260 + j, 260, 268, j / 8.0);
  for (int j = 1; j <= 3; ++j)
    f.add(268 + j, 268, 272, j / 4.0);
  f.between(84, 196);
  return f;
}();

template <std::size_t N>
constexpr std::span<const FillRule> spanOf(const FillList<N>& list) {
  return {list.rules.data(), list.size};
}

// ---- Bearing tables.

constexpr BearingRule kConformalBearings[] = {{{144, 192}, 1.25, -180}, {{96, 143}, 1.25, 180}};
constexpr BearingRule kIlluminationBearings[] = {{{144, 204}, 1.40625, -202.5},
                                                 {{84, 143}, 1.40625, 157.5},
                                                 {{16, 31}, 1.40625, 157.5},
                                                 {{257, 272}, 1.40625, -202.5}};

// ---- Ranges.

constexpr BeamRange kAllBeams[] = {{0, 288}};
constexpr BeamRange kConformalSector[] = {{96, 192}};
constexpr BeamRange kConformalForced[] = {{0, 96}, {192, 288}};
constexpr BeamRange kIlluminationForced[] = {{0, 84}, {204, 288}};
constexpr BeamRange kIlluminationYellow[] = {{16, 30}, {84, 204}, {258, 272}};
constexpr BeamRange kIlluminationBearingShown[] = {{0, 30}, {84, 204}, {258, 288}};

const std::array<ConfigurationProfile, 3> kProfiles = {{
    {
        .configuration = ArrayConfiguration::conformal,
        .selectorLabel = "Label6",
        .waitCaption = "BASE CONFORME >>ATTENDERE CARICA MATRICI",
        .formName = "Form2",
        .windowCaption = "PROGETTO VORNAL PER BASE CONFORME ",
        .coincidenceRules = conformalCoincidenceRules(),
        .bearingRules = kConformalBearings,
        .bearingAsText = false,
        .preformedBeams = kConformalBeams,
        .fills = spanOf(kConformalFills),
        .simulation = {kConformalForced, {96, 192}, true, 0.03, 8, 1, 180, 120},
        .drawn = {0, 288},
        .yellowBars = kConformalSector,
        .bearingShown = kConformalSector,
        .bearingHasMark = true,
        .pointingLimits = {96, 192},
        .keyDownLimits = true,
        .displayClickPoints = true,
        .trackingLowerLimit = 17,
        .snrCaptionWhileInterpolating = " *** ",
        .interpolation = {true, {96, 192}, {96, 192}},
        .scrollValueAtLoad = 72,
        .startupPreset = 0,
        .restoreRcCaption = "  0,05 ",
        .arrayArea = 0.5,
    },
    {
        .configuration = ArrayConfiguration::circular,
        .selectorLabel = "Label4",
        .waitCaption = "BASE CIRCOLARE >>ATTENDERE CARICA MATRICI",
        .formName = "Form3",
        .windowCaption = "PROGETTO VORNAL PER BASE CIRCOLARE ",
        .coincidenceRules = circularCoincidenceRules(),
        .bearingRules = {},
        .bearingAsText = true,
        .preformedBeams = kCircularBeams,
        .fills = spanOf(kCircularFills),
        .simulation = {{}, {0, 288}, false, 0.1, 2, 2, 200, 120},
        .drawn = {0, 288},
        .yellowBars = kAllBeams,
        .bearingShown = kAllBeams,
        .bearingHasMark = false,
        .pointingLimits = {0, 288},
        .keyDownLimits = false,
        .displayClickPoints = false,
        .trackingLowerLimit = 0,
        .snrCaptionWhileInterpolating = " nullo",
        .interpolation = {false, {1, 288}, {1, 288}},
        .scrollValueAtLoad = 0,
        .startupPreset = 1,
        .restoreRcCaption = "  0,1 ",
        .arrayArea = 1,
    },
    {
        .configuration = ArrayConfiguration::illumination,
        .selectorLabel = "Label7",
        .waitCaption = "BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI",
        .formName = "Form4",
        .windowCaption = "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE ",
        .coincidenceRules = illuminationCoincidenceRules(),
        .bearingRules = kIlluminationBearings,
        .bearingAsText = false,
        .preformedBeams = kIlluminationBeams,
        .fills = spanOf(kIlluminationFills),
        .simulation = {kIlluminationForced, {84, 204}, true, 0.1, 8, 1, 180, 120},
        .drawn = {16, 272},
        .yellowBars = kIlluminationYellow,
        .bearingShown = kIlluminationBearingShown,
        .bearingHasMark = true,
        .pointingLimits = {16, 272},
        .keyDownLimits = true,
        .displayClickPoints = true,
        .trackingLowerLimit = 17,
        .snrCaptionWhileInterpolating = " *** ",
        .interpolation = {false, {1, 288}, {84, 204}},
        .scrollValueAtLoad = 72,
        .startupPreset = 0,
        .restoreRcCaption = "  0,05 ",
        .arrayArea = 0.5,
    },
}};

}  // namespace

const ConfigurationProfile& profileOf(ArrayConfiguration configuration) {
  return kProfiles[static_cast<std::size_t>(configuration)];
}

std::string_view nameOf(ArrayConfiguration configuration) {
  constexpr std::string_view kNames[] = {"conformal", "circular", "illumination"};
  return kNames[static_cast<std::size_t>(configuration)];
}

std::optional<ArrayConfiguration> configurationNamed(std::string_view name) {
  for (ArrayConfiguration c : kConfigurations) {
    if (nameOf(c) == name) return c;
  }
  return std::nullopt;
}

}  // namespace vornal
