// GCC 12 reports a false maybe-uninitialized inside <regex> when it optimises with the sanitizers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "tests/soak/invariants.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "forms/control.h"
#include "model/integration_preset.h"

namespace vornal::soak {
namespace {

constexpr float kLowestLevel = 0.97f;
constexpr float kHighestLevel = 3.16f;
constexpr int kScrollFirst = 0;
constexpr int kScrollLast = 288;
constexpr int kRedMinute = 60;
constexpr int kSecondsPerMinute = 60;
constexpr float kSnrFloor = -25;
constexpr float kSnrCeiling = 1000;  // the readout keeps three digits
constexpr double kLowestX = 692, kHighestX = 11204;
constexpr double kLowestY = 59, kHighestY = 4800;

// What differs between the three consoles' readouts and display.
struct ConfigurationForms {
  ArrayConfiguration configuration;
  std::string_view snrWhileInterpolating;
  std::string_view bearing;  // Label5: degrees after three blanks, or the ready-made text
  bool bearingHasMark;
  std::span<const BeamRange> bearingShown;
  std::string_view restoreCaption;  // Label3 after "Riprist.  param."
  std::size_t surfaceLines;         // two per drawn display beam
};

// The spans in the table below point into these arrays and own nothing, so the arrays need static
// storage, which a constexpr at namespace scope has.
constexpr BeamRange kConformalShown[] = {{96, 192}};
constexpr BeamRange kCircularShown[] = {{0, 288}};
constexpr BeamRange kIlluminationShown[] = {{0, 30}, {84, 204}, {258, 288}};

// The patterns differ in blanks and decimals: conformal and illumination accept "   45" or "
// 45,5", circular wants two blanks and two decimals, as in "  45,50". The line count does not
// follow the bearing sectors: conformal has bearings for 96..192 alone, yet its 578 lines are 2 x
// 289 beams; illumination's 514 are 2 x 257.
constexpr ConfigurationForms kConfigurationForms[] = {
    {ArrayConfiguration::conformal, " *** ", "   \\d{1,3}(,\\d{1,2})?", true, kConformalShown, "  0,05 ",
     578},
    {ArrayConfiguration::circular, " nullo", "  \\d{1,3},\\d\\d", false, kCircularShown, "  0,1 ", 578},
    {ArrayConfiguration::illumination, " *** ", "   \\d{1,3}(,\\d{1,2})?", true, kIlluminationShown,
     "  0,05 ", 514},
};

// Nine significant digits identify a float and seventeen a double, so the printed value can be
// turned back into exactly the one that failed. The longest result, 24 characters, fits the
// buffer.
std::string number(double v, bool single) {
  char text[40];
  std::snprintf(text, sizeof text, single ? "%.9g" : "%.17g", v);
  return text;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

struct Failures {
  std::vector<std::string> list;
  void add(std::string what) { list.push_back(std::move(what)); }
};

// A fixed-size field or array of ConsoleState, finite at every moment.
void checkFinite(Failures& f, std::string_view name, std::span<const float> values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!std::isfinite(values[i])) {
      f.add(std::string(name) + "[" + std::to_string(i) + "] is " + number(values[i], true));
      return;  // the first bad entry says enough
    }
  }
}

void checkNumbers(Failures& f, const ConsoleState& s, const SessionFacts& facts) {
  checkFinite(f, "displayLevel", s.displayLevel);
  checkFinite(f, "beamOutput", s.beamOutput);
  checkFinite(f, "interpolatedOutput", s.interpolatedOutput);
  checkFinite(f, "beamAccumulator", s.beamAccumulator);

  // Floats and doubles share one table because widening a float to double is exact; the flag keeps
  // the printed digits to the float's nine, so 0.1f reads 0.100000001 and not 0.10000000149011612.
  const struct {
    std::string_view name;
    double value;
    bool single;
  } scalars[] = {
      {"integrationFactor", s.integrationFactor, false},
      {"rcSeconds", s.rcSeconds, true},
      {"videoGain", s.videoGain, true},
      {"fzLevel", s.fzLevel, true},
      {"audioStep", s.audioStep, true},
      {"previousAudioStep", s.previousAudioStep, true},
      {"snrDb", s.snrDb, true},
      {"simTargetPosition", s.simTargetPosition, false},
      {"simFadeClock", s.simFadeClock, false},
  };
  for (const auto& v : scalars) {
    if (!std::isfinite(v.value)) f.add(std::string(v.name) + " is " + number(v.value, v.single));
  }

  // The chain replaces a video gain of 0 before its first use; the steps keep it above 0 from then on.
  if (facts.ticked && !(s.videoGain > 0))
    f.add("videoGain is " + number(s.videoGain, true) + ", not above 0");
  // A NaN compares false here and passes these two tests; the loop above has already reported it.
  if (s.fzLevel < 0) f.add("fzLevel is " + number(s.fzLevel, true) + ", below 0");
  if (s.snrDb < kSnrFloor || s.snrDb >= kSnrCeiling)
    f.add("snrDb is " + number(s.snrDb, true) + ", outside -25..999");

  // Every writer of the time constant stores a whole preset; before the first clock tick the chain runs on
  // its default 0,1 with no integration factor.
  bool presetPair = false;
  // The comparison is exact because presets are stored whole, not calculated. Both numbers must
  // match the same entry, so the time constant of one preset with the factor of another is caught.
  for (const IntegrationPreset& p : kIntegrationPresets) {
    if (s.rcSeconds == p.rcSeconds && s.integrationFactor == p.integrationFactor) presetPair = true;
  }
  // Accepted until the first clock tick: a factor still 0 with a time constant of 0 or that of the
  // RC 0,1 preset. From that tick on a preset's pair is required.
  const bool beforeStartUp = facts.clockTicks == 0 && s.integrationFactor == 0 &&
                             (s.rcSeconds == 0 || s.rcSeconds == kIntegrationPresets[kPresetRc01].rcSeconds);
  if (!presetPair && !beforeStartUp) {
    f.add("rcSeconds " + number(s.rcSeconds, true) + " with integrationFactor " +
          number(s.integrationFactor, false) + " is no preset's pair");
  }

  if (s.simTickCount < 0 || s.simTickCount > 4000)
    f.add("simTickCount is " + std::to_string(s.simTickCount) + ", outside 0..4000");
  // The expected clock is worked out from the count of Timer1 ticks: 125 ticks give 2 min 5 s. The
  // minutes do not wrap at an hour, so 3600 ticks give 60 min 0 s.
  const long shownMinutes = facts.clockTicks / kSecondsPerMinute;
  if (s.clockMinutes != shownMinutes || s.clockSeconds != facts.clockTicks % kSecondsPerMinute) {
    f.add("clock " + std::to_string(s.clockMinutes) + " min " + std::to_string(s.clockSeconds) + " s after " +
          std::to_string(facts.clockTicks) + " clock ticks");
  }
}

void checkLevelsAndPointing(Failures& f, const Console& console, const SessionFacts& facts) {
  const ConsoleState& s = console.state;
  const forms::Control& scroll = *console.controls.HScroll1;
  if (scroll.value < kScrollFirst || scroll.value > kScrollLast)
    f.add("HScroll1.Value is " + std::to_string(scroll.value) + ", outside 0..288");
  if (scroll.smallChange != 1 && scroll.smallChange != 20)
    f.add("HScroll1.SmallChange is " + std::to_string(scroll.smallChange) + ", neither 1 nor 20");
  // The scroll bar rules above hold from opening on. Levels and pointing are brought into range by
  // processing ticks, so before the first one there is nothing to compare.
  if (!facts.ticked) return;

  for (int i = 0; i <= kLastDisplayBeam; ++i) {
    const float level = s.displayLevel[i];
    // Written as a negated "inside" so that a NaN, for which both comparisons are false, is
    // reported too. The break leaves the loop but still lets the pointing check below run.
    if (!(level >= kLowestLevel && level <= kHighestLevel)) {
      f.add("displayLevel[" + std::to_string(i) + "] is " + number(level, true) + ", outside 0.97..3.16");
      break;
    }
  }
  const BeamRange& limits = console.profile.pointingLimits;
  if (!limits.contains(s.pointedBeam)) {
    f.add("pointedBeam is " + std::to_string(s.pointedBeam) + ", outside " + std::to_string(limits.first) +
          ".." + std::to_string(limits.last));
  }
}

void checkSurface(Failures& f, const Console& console, const ReadoutForms& forms, const SessionFacts& facts) {
  if (!facts.ticked) return;
  const auto& lines = console.form.surface.lines;
  if (lines.size() != forms.surfaceLines) {
    f.add("the tick drew " + std::to_string(lines.size()) + " lines, not " +
          std::to_string(forms.surfaceLines));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const forms::SurfaceLine& l = lines[i];
    // Equal x at both ends makes the line vertical. The ends may come in either order: y1 may be
    // smaller or larger than y2 as long as both are within 59..4800.
    const bool inside = std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) &&
                        std::isfinite(l.y2) && l.x1 == l.x2 && l.x1 >= kLowestX && l.x1 <= kHighestX &&
                        l.y1 >= kLowestY && l.y1 <= kHighestY && l.y2 >= kLowestY && l.y2 <= kHighestY;
    if (!inside) {
      f.add("surface[" + std::to_string(i) + "] is " + number(l.x1, true) + " " + number(l.y1, true) + " " +
            number(l.x2, true) + " " + number(l.y2, true) + ", not a column of the display");
      return;
    }
  }
}

// The whole text must fit the pattern, not a part of it: "  +12" matches the S/N form, "  +12 "
// with a trailing blank does not.
bool matches(const std::string& text, const std::regex& form) {
  return std::regex_match(text, form);
}

bool isRangeCaption(const std::string& caption, const ReadoutForms& forms) {
  return matches(caption, forms.range);
}

// "  9,99" is 9.99; "  110," is 110.
double rangeValue(const std::string& caption) {
  // Meant for a caption that isRangeCaption accepts: its two leading blanks are what substr drops,
  // and substr throws on a text shorter than 2. Reading stops at a second separator, so "  1,2,3"
  // counts as 1.2.
  std::string digits = caption.substr(2);
  for (char& c : digits) {
    if (c == ',') c = '.';
  }
  return std::strtod(digits.c_str(), nullptr);
}

// The form of the readout is checked after any step; its content only right after a processing
// tick, because a later action may have flipped a switch while Label1 still shows the text of the
// old mode.
void checkSnrCaption(Failures& f, const Console& console, const ReadoutForms& forms,
                     const SessionFacts& facts) {
  const std::string& caption = console.controls.Label1->caption;
  const bool interpolating = console.controls.Check2->value != 0;
  const bool simulating = console.controls.Check4->value != 0;
  if (!matches(caption, forms.snr) && caption != forms.snrWhileInterpolating) {
    f.add("Label1.Caption " + quoted(caption) + " is no S/N readout");
    return;
  }
  if (!facts.justTicked) return;

  // Right after a tick the switches are those the tick saw, so the readout's writer is known.
  if (interpolating) {
    if (caption != forms.snrWhileInterpolating)
      f.add("Label1.Caption " + quoted(caption) + " while interpolating, not " +
            quoted(forms.snrWhileInterpolating));
    if (console.state.snrDb != kSnrFloor)
      f.add("snrDb is " + number(console.state.snrDb, true) + " while interpolating, not -25");
  } else if (simulating) {
    // Stricter than the form tested above: a value without a plus needs three blanks here, so "
    // -7" passes and "  -7" fails.
    if (!matches(caption, forms.snrSimulated))
      f.add("Label1.Caption " + quoted(caption) + " is no simulated S/N readout");
  } else if (console.state.snrDb >= kSnrFloor && console.state.snrDb < kSnrCeiling) {
    // The readout rounds down, and the plus appears above 0 only: 7.9 gives "  +7", 0.4 gives "
    // 0", -3.2 gives "  -4". The range test before it keeps NaN and huge values, which
    // checkNumbers reports, away from lround.
    const long whole = std::lround(std::floor(console.state.snrDb));
    const std::string expected = (whole > 0 ? "  +" : "  ") + std::to_string(whole);
    if (caption != expected) {
      f.add("Label1.Caption " + quoted(caption) + " does not show snrDb " +
            number(console.state.snrDb, true) + " (" + quoted(expected) + ")");
    }
  }
  const bool combo2Enabled = console.controls.Combo2->enabled;
  if (combo2Enabled == simulating) {
    f.add(std::string("Combo2 is ") + (combo2Enabled ? "enabled" : "disabled") +
          " after a tick with \"&Simul.\" " + (simulating ? "on" : "off"));
  }
}

void checkBearingCaption(Failures& f, const Console& console, const ReadoutForms& forms,
                         const SessionFacts& facts) {
  const std::string& caption = console.controls.Label5->caption;
  const std::string mark = " <<<>>>";
  const bool isMark = forms.bearingHasMark && caption == mark;
  if (!matches(caption, forms.bearing) && !isMark) {
    // The caption from loading fits no bearing pattern, having neither three blanks nor decimals,
    // so it is accepted by its exact text until the first processing tick.
    if (facts.ticked || caption != forms.bearingAtLoad)
      f.add("Label5.Caption " + quoted(caption) + " is no BRQ readout");
    return;
  }
  if (!facts.justTicked || !forms.bearingHasMark) return;
  bool shown = false;
  for (const BeamRange& r : forms.bearingShown)
    shown = shown || r.contains(facts.beamBeforeTick);
  // Equal flags mean a contradiction: a bearing is due but the mark stands there, or the reverse.
  // On the conformal console beam 150 lies in 96..192 and must show a bearing, while beam 20 must
  // show the mark.
  if (shown == isMark) {
    f.add("Label5.Caption " + quoted(caption) + " for display beam " + std::to_string(facts.beamBeforeTick) +
          (shown ? ", which has a bearing" : ", which lies outside the sector"));
  }
}

void checkOtherCaptions(Failures& f, const Console& console, const ReadoutForms& forms,
                        const SessionFacts& facts) {
  const ConsoleControls& c = console.controls;

  const std::string& rc = c.Label3->caption;
  bool known = false;
  for (const std::string& caption : forms.rcCaptions)
    known = known || rc == caption;
  if (!known) f.add("Label3.Caption " + quoted(rc) + " is no RC caption of this console");

  // The calculation writes both range readouts and the 60 s timer empties both.
  const std::string& estimated = c.Label7->caption;
  const std::string& predicted = c.Label9->caption;
  const bool estimatedOk =
      estimated.empty() || estimated == "  <.5 " || estimated == "nulla" || isRangeCaption(estimated, forms);
  const bool predictedOk =
      predicted.empty() || predicted == "  " || predicted == "nulla" || isRangeCaption(predicted, forms);
  if (!estimatedOk) f.add("Label7.Caption " + quoted(estimated) + " is no estimated range");
  if (!predictedOk) f.add("Label9.Caption " + quoted(predicted) + " is no predicted range");
  if (estimatedOk && predictedOk) {
    // Empty and "nulla" must appear on both labels or on neither. Other mixes pass, such as "  <.5
    // " beside a range; sizes are compared only when both labels hold ranges, and equal ranges are
    // accepted.
    if (estimated.empty() != predicted.empty() || (estimated == "nulla") != (predicted == "nulla")) {
      f.add("Label7.Caption " + quoted(estimated) + " and Label9.Caption " + quoted(predicted) +
            " were not written together");
    } else if (isRangeCaption(estimated, forms) && isRangeCaption(predicted, forms) &&
               rangeValue(estimated) > rangeValue(predicted)) {
      f.add("Label7.Caption " + quoted(estimated) + " exceeds Label9.Caption " + quoted(predicted));
    }
  }

  const std::string& clock = c.Label6->caption;
  const std::string expectedClock =
      facts.clockTicks == 0 ? "" : "   " + std::to_string(facts.clockTicks / kSecondsPerMinute) + "'";
  if (clock != expectedClock) {
    f.add("Label6.Caption " + quoted(clock) + " after " + std::to_string(facts.clockTicks) +
          " clock ticks, not " + quoted(expectedClock));
  }
  const bool red = c.Label6->backColor == forms::kRed;
  // Checked both ways: red before tick 3600 fails, and so does any other colour from tick 3600 on.
  if (red != (facts.clockTicks >= kRedMinute * kSecondsPerMinute)) {
    f.add(std::string("Label6.BackColor is ") + (red ? "" : "not ") + "red after " +
          std::to_string(facts.clockTicks) + " clock ticks");
  }
}

}  // namespace

// Turns a table row into patterns ready for matching. Compiling a regex costs far more than using
// it, and the checks run after each step, so a session calls this once and passes the result
// along.
ReadoutForms readoutFormsOf(ArrayConfiguration configuration) {
  const ConfigurationForms* own = &kConfigurationForms[0];
  for (const ConfigurationForms& c : kConfigurationForms) {
    if (c.configuration == configuration) own = &c;
  }
  ReadoutForms forms{
      .configuration = configuration,
      .snr = std::regex("(  |   )-?\\d{1,3}|  \\+\\d{1,3}"),
      .snrSimulated = std::regex("   -?\\d{1,3}|  \\+\\d{1,3}"),
      .snrWhileInterpolating = std::string(own->snrWhileInterpolating),
      .bearing = std::regex(std::string(own->bearing)),
      .bearingAtLoad = "  0",
      .bearingHasMark = own->bearingHasMark,
      .bearingShown = {own->bearingShown.begin(), own->bearingShown.end()},
      .rcCaptions = {"   0,1", "  0,05 ", "  0,1", "  0,2", "  0,4", "  0,8",
                     std::string(own->restoreCaption)},
      .range = std::regex("  \\d[\\d,]{0,3}"),
      .surfaceLines = own->surfaceLines,
  };
  return forms;
}

std::vector<std::string> checkInvariants(const Console& console, const SessionFacts& facts,
                                         const ReadoutForms& forms) {
  Failures f;
  checkNumbers(f, console.state, facts);
  checkLevelsAndPointing(f, console, facts);
  checkSurface(f, console, forms, facts);
  checkSnrCaption(f, console, forms, facts);
  checkBearingCaption(f, console, forms, facts);
  checkOtherCaptions(f, console, forms, facts);
  return f.list;
}

}  // namespace vornal::soak
