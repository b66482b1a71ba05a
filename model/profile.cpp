/*
 * Builds, at compile time, one constant row of settings per array configuration and hands the rows
 * out by enum value, by name or as a whole. Small lambdas compute the preformed-beam and fill
 * lists, and the rows keep only spans into those lists, so the lists must stay namespace-scope
 * constants. A static_assert ties each row's place to its enumerator, which profileOf relies on
 * when it indexes directly; the name functions go through profileOf in turn. Nothing here changes
 * at run time, so callers may keep the references and views they get.
 */
#include "model/profile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "model/coincidence_rules.h"

namespace vornal {
namespace {

using enum IndexSource;

// The cast is explicit because brace initialization refuses an int computed from a loop variable
// where the member is an int16_t. Callers must pass values that fit.
constexpr std::int16_t s16(int v) {
  return static_cast<std::int16_t>(v);
}

// ---- Preformed beams: the table, the index and the display beam of every accumulator.

constexpr auto kConformalBeams = [] {
  // Thirteen beams eight columns apart, from 96 to 192, each with a table of its own. The index
  // changes at the centre: k = 6 gives table 7, I2 and display beam 96 + 48 = 144, which is
  // kCentreBeam.
  std::array<PreformedBeam, 13> beams{};
  for (int k = 0; k <= 12; ++k)
    beams[k] = {k + 1, k <= 5 ? I1 : I2, s16(96 + 8 * k), -1};
  return beams;
}();

// The 36 beams feed display beams 4, 12, ..., 284 once each, but entry 0 is the last column, 284,
// and the columns rise from 4 only from entry 1 on. Tables are shared: 1 to 16 serve them all, so
// the index source is what tells apart beams with the same table, as entries 1 and 17 both use
// table 2.
constexpr auto kCircularBeams = [] {
  std::array<PreformedBeam, 36> beams{};
  beams[0] = {1, B1, 284, -1};
  for (int k = 1; k <= 15; ++k)
    beams[k] = {k + 1, I1, s16(8 * k - 4), -1};
  beams[16] = {1, B2, 124, -1};
  // Tables 2 to 16 again, now with I2: k = 17 gives table 2 and display beam 132, k = 31 table 16
  // and 244.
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
  // From here the display beams are four apart rather than eight, which is why their fills below
  // go by quarters.
  beams[2] = {3, I1, 24, -1};
  beams[3] = {4, I1, 20, -1};
  // The one beam shown twice. By the bearing rules below, columns 16 and 272 both stand for 180
  // degrees: 16 * 1.40625 + 157.5 and 272 * 1.40625 - 202.5.
  beams[4] = {5, I1, 16, 272};
  // The main sector, 84 to 204 in steps of eight with tables 6 to 21. I2 serves up to k = 11
  // (display beam 132) and I3 starts at k = 12 (140).
  for (int k = 5; k <= 20; ++k)
    beams[k] = {k + 1, k <= 11 ? I2 : I3, s16(84 + 8 * (k - 5)), -1};
  return beams;
}();

// ---- Fills of the display beams between and beside the preformed beams.

template <std::size_t N>
struct FillList {
  // N is a capacity and size the rules really added. The lists are built in constant expressions,
  // so one add too many indexes past the array and fails to compile; one too few leaves an unused
  // zero rule that spanOf cuts off.
  std::array<FillRule, N> rules{};
  std::size_t size = 0;
  constexpr void add(int target, int from, int towards, double weight) {
    rules[size++] = {s16(target), s16(from), s16(towards), weight};
  }
  // The -1 marks a rule with no second beam, which FillRule evaluates as from * weight: the level
  // falls away at an edge instead of running to a neighbour.
  constexpr void taper(int target, int from, double weight) { add(target, from, -1, weight); }
  // The standard fill between preformed beams eight display beams apart, for d = first, first + 8, ..., last.
  constexpr void between(int first, int last) {
    // Here last is the left end of the final gap, not the last beam, so last + 8 must be a
    // preformed beam's column too. For d = 96 and j = 2 the target is 98 with weight 0.25, a
    // quarter of the way from 96 to 104.
    for (int d = first; d <= last; d += 8) {
      for (int j = 1; j <= 7; ++j)
        add(d + j, d, d + 8, j / 8.0);
    }
  }
};

constexpr auto kConformalFills = [] {
  // Twelve gaps, starting at 96, 104, ..., 184, of seven columns each.
  FillList<12 * 7> f;
  f.between(96, 184);
  return f;
}();

constexpr auto kCircularFills = [] {
  // Four tapered columns at each end, then the 35 gaps that start at 4, 12, ..., 276. The ends are
  // not joined to each other: column 0 is 4/8 of beam 4 and column 288 is 4/8 of beam 284.
  FillList<8 + 35 * 7> f;
  for (int j = 0; j <= 3; ++j)
    f.taper(j, 4, (4 + j) / 8.0);
  for (int j = 0; j <= 3; ++j)
    f.taper(285 + j, 284, (7 - j) / 8.0);
  f.between(4, 276);
  return f;
}();

constexpr auto kIlluminationFills = [] {
  // The terms of the capacity follow the order of the groups below; change the matching term when
  // a group changes. As in the other two lists, rules read only columns fed by preformed beams and
  // never another rule's target, so their order does not matter, but the preformed outputs must be
  // in place first.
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
  // Column 272 has a value to run towards only because preformed beam entry 4 feeds it as its
  // second display beam.
  for (int j = 1; j <= 3; ++j)
    f.add(268 + j, 268, 272, j / 4.0);
  f.between(84, 196);
  return f;
}();

template <std::size_t N>
constexpr std::span<const FillRule> spanOf(const FillList<N>& list) {
  // The span points into the list passed in, so that list must outlive it; a temporary would leave
  // the span dangling.
  return {list.rules.data(), list.size};
}

// ---- Bearing tables.

constexpr BearingRule kConformalBearings[] = {{{144, 192}, 1.25, -180}, {{96, 143}, 1.25, 180}};
// Two offsets 360 degrees apart keep each bearing within 0 to 360 on both sides of the centre:
// beam 144 gives 202.5 - 202.5 = 0, while beam 143 gives 201.09 + 157.5 = 358.59. The last two
// rules cover the short stretches at the display's edges, which both reach 180.
constexpr BearingRule kIlluminationBearings[] = {{{144, 204}, 1.40625, -202.5},
                                                 {{84, 143}, 1.40625, 157.5},
                                                 {{16, 31}, 1.40625, 157.5},
                                                 {{257, 272}, 1.40625, -202.5}};

// ---- Ranges.

constexpr BeamRange kAllBeams[] = {{0, 288}};
constexpr BeamRange kConformalSector[] = {{96, 192}};
// The level 4 forced on these beams is above kLevelCeiling, which clampDisplayLevel turns into no
// bar.
constexpr BeamRange kConformalForced[] = {{0, 96}, {192, 288}};
constexpr BeamRange kIlluminationForced[] = {{0, 84}, {204, 288}};
constexpr BeamRange kIlluminationYellow[] = {{16, 30}, {84, 204}, {258, 272}};
constexpr BeamRange kIlluminationBearingShown[] = {{0, 30}, {84, 204}, {258, 288}};

// ---- Console layouts. The bearing scale's captions are aligned over the tick lines by their blanks, which
// therefore count.

constexpr TickLine kConformalTicks[] = {{"Line3", 4196}, {"Line4", 5965}, {"Line5", 7700}};
constexpr TickLine kCircularTicks[] = {{"Line3", 3310}, {"Line4", 5965}, {"Line5", 8600}};
constexpr TickLine kIlluminationTicks[] = {
    {"Line9", 1800}, {"Line3", 3758}, {"Line4", 5965}, {"Line5", 8172}, {"Line10", 10130}};

// Label4: 38 blanks, "300°", 19 blanks, "0°", 19 blanks, "60°", 19 blanks.
constexpr ConsoleLayoutProfile kConformalLayout = {
    {200, 375, 1300, 420},
    " VORNAL  ",
    1560,
    {1080, 5295, 8295, 360},
    "                                      300\u00B0                   0\u00B0                   60\u00B0   "
    "                ",
    kConformalTicks};

// Label4: 26 blanks, "270°", 31 blanks, "0°", 31 blanks, "90°".
constexpr ConsoleLayoutProfile kCircularLayout = {
    {195, 375, 1350, 420},
    " VORNAL  ",
    1560,
    {1080, 5300, 7770, 360},
    "                          270\u00B0                               0\u00B0                         "
    "      90\u00B0",
    kCircularTicks};

// Label4: 6 blanks, "200°", 19 blanks, "275°", 25 blanks, "0°", 24 blanks, "85°", 20 blanks, "160°".
constexpr ConsoleLayoutProfile kIlluminationLayout = {
    {200, 375, 1300, 420},
    " VORNAL ",
    1476,
    {1080, 5295, 9300, 360},
    "      200\u00B0                   275\u00B0                         0\u00B0                        "
    "85\u00B0                    160\u00B0",
    kIlluminationTicks};

// Row i is configuration i. A configuration without its row leaves a row of zeros behind, which the checks
// below refuse at compile time.
constexpr std::array<ConfigurationProfile, kConfigurations.size()> kProfiles = {{
    {
        .configuration = ArrayConfiguration::conformal,
        .name = "conformal",
        .selectorLabel = "Label6",
        .selectorCaption = "BASE CONFORME",
        .selectorBox = {120, 3600, 2268, 300},
        .selectorToolTip = "Apre la console della base conforme (Invio o Spazio)",
        .waitCaption = "BASE CONFORME >>ATTENDERE CARICA MATRICI",
        .formName = "Form2",
        .windowCaption = "PROGETTO VORNAL PER BASE CONFORME ",
        .layout = kConformalLayout,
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
        .name = "circular",
        .selectorLabel = "Label4",
        .selectorCaption = "BASE CIRCOLARE",
        .selectorBox = {120, 2160, 2268, 300},
        .selectorToolTip = "Apre la console della base circolare (Invio o Spazio)",
        .waitCaption = "BASE CIRCOLARE >>ATTENDERE CARICA MATRICI",
        .formName = "Form3",
        .windowCaption = "PROGETTO VORNAL PER BASE CIRCOLARE ",
        .layout = kCircularLayout,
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
        .name = "illumination",
        .selectorLabel = "Label7",
        .selectorCaption = "BASE D' ILLUMINAZIONE",
        .selectorBox = {120, 2880, 3060, 300},
        .selectorToolTip = "Apre la console della base d'illuminazione (Invio o Spazio)",
        .waitCaption = "BASE D'ILLUMINAZIONE >>ATTENDERE CARICA MATRICI",
        .formName = "Form4",
        .windowCaption = "PROGETTO VORNAL PER BASE D'ILLUMINAZIONE ",
        .layout = kIlluminationLayout,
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

// Every piece a row must give: a row left out, or a piece of one, stops the build here.
constexpr bool complete(const ConfigurationProfile& p) {
  // bearingRules is not among the tests because the circular row leaves it empty on purpose, with
  // bearingAsText set; requiring it would refuse a valid row.
  return !p.name.empty() && !p.selectorLabel.empty() && !p.selectorCaption.empty() &&
         p.selectorBox.width > 0 && !p.selectorToolTip.empty() && !p.waitCaption.empty() &&
         !p.formName.empty() && !p.windowCaption.empty() && p.layout.bearingReadout.width > 0 &&
         !p.layout.nameplateCaption.empty() && p.layout.nameplateWidth > 0 && p.layout.scaleText.width > 0 &&
         !p.layout.scaleCaption.empty() && !p.layout.ticks.empty() && !p.coincidenceRules.empty() &&
         !p.preformedBeams.empty() && !p.restoreRcCaption.empty() &&
         !p.snrCaptionWhileInterpolating.empty() && p.arrayArea > 0;
}

constexpr bool rowsHoldTheirConfigurations() {
  for (std::size_t i = 0; i < kProfiles.size(); ++i) {
    // Three things must agree: the enumerator's value, its place in kConfigurations and its row.
    // Reordering the enum or the rows alone therefore stops the build instead of opening a console
    // with another's settings.
    if (static_cast<std::size_t>(kConfigurations[i]) != i ||
        kProfiles[i].configuration != kConfigurations[i] || !complete(kProfiles[i]))
      return false;
  }
  return true;
}
static_assert(rowsHoldTheirConfigurations(),
              "kProfiles: row i must be the complete profile of configuration i");

}  // namespace

const ConfigurationProfile& profileOf(ArrayConfiguration configuration) {
  // No bound is tested, so the argument must be one of kConfigurations. The reference stays valid
  // for the whole program, which lets Console hold it as a member.
  return kProfiles[static_cast<std::size_t>(configuration)];
}

std::span<const ConfigurationProfile> profiles() {
  return kProfiles;
}

std::string_view nameOf(ArrayConfiguration configuration) {
  return profileOf(configuration).name;
}

std::optional<ArrayConfiguration> configurationNamed(std::string_view name) {
  // The match is exact, case included. An empty name finds nothing, since complete() refuses a row
  // without a name.
  for (ArrayConfiguration c : kConfigurations) {
    if (nameOf(c) == name) return c;
  }
  return std::nullopt;
}

std::string configurationNames(std::string_view separator, std::string_view lastSeparator) {
  std::string joined;
  for (std::size_t i = 0; i < kConfigurations.size(); ++i) {
    // The separator goes before each name but the first, and the last one gets lastSeparator: with
    // ", " and " or " the result is "conformal, circular or illumination".
    if (i > 0) joined += i + 1 == kConfigurations.size() ? lastSeparator : separator;
    joined += nameOf(kConfigurations[i]);
  }
  return joined;
}

}  // namespace vornal
