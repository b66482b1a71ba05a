/*
 * Turns the pointed beam into what the console tells its user: a bearing, an S/N readout and a
 * description in words. indice captions the bearing before it takes the new pointing from the
 * scroll bar, then works out the S/N and hands over to inseguimento. The descriptions get their
 * bearing from bearingCaption too, so the caption and the spoken text follow the same rules.
 */
#include "bearing/readouts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "bearing/tracking.h"
#include "forms/operations.h"
#include "model/console.h"
#include "model/number_text.h"
#include "model/snr.h"

namespace vornal {
namespace {

constexpr double kScalePerSecond = 20960;

}  // namespace

double normalisedOutput(const ConsoleState& s, int beam) {
  // The product is narrowed to float before it divides. With rcSeconds 1, a beam output of 41920
  // and fzLevel 0, the result is 2 - 1.335 = 0.665.
  const double scale = static_cast<float>(s.rcSeconds * kScalePerSecond);
  return s.beamOutput[beam] / scale - 1.335 + s.fzLevel / scale;
}

// Without bearingHasMark the table's own text is shown. Otherwise a beam outside bearingShown gets
// the mark, and the rest their degrees behind three spaces.
std::string bearingCaption(const Console& console, int pointedBeam) {
  const ConfigurationProfile& p = console.profile;
  const BearingTable& table = console.state.bearingTable;
  if (!p.bearingHasMark) return table.text[pointedBeam];
  if (!anyContains(p.bearingShown, pointedBeam)) return std::string(kOutOfSectorMark);
  return "   " + singleText(table.degrees[pointedBeam]);
}

void indice(Console& console) {
  ConsoleState& s = console.state;
  const ConsoleControls& c = console.controls;
  const ConfigurationProfile& p = console.profile;
  const bool interpolating = c.Check2->value != 0;
  const bool simulating = c.Check4->value != 0;

  // A: the bearing of the beam the previous tick pointed at.
  forms::setCaption(*c.Label5, bearingCaption(console, s.pointedBeam));

  // B: the pointing from the scroll bar, within the configuration's limits.
  int beam = c.HScroll1->value;
  if (beam < p.pointingLimits.first) beam = p.pointingLimits.first;
  if (beam > p.pointingLimits.last) beam = p.pointingLimits.last;
  s.pointedBeam = static_cast<std::int16_t>(beam);

  // C: the S/N of the pointed beam from its raw integrator value.
  if (s.rcSeconds == 0) s.rcSeconds = kDefaultRcSeconds;
  double u = 0;
  // While interpolating, u stays 0, so snrDb does not depend on the beam's output.
  if (!interpolating) u = normalisedOutput(s, s.pointedBeam);
  s.snrDb = snrDbFromNormalisedOutput(u);

  // D: the readout; the simulation writes its own while it runs.
  if (!simulating) forms::setCaption(*c.Label1, snrReadout(s.snrDb, "  "));
  // Placed after the readout so that this caption replaces it.
  if (interpolating) forms::setCaption(*c.Label1, std::string(p.snrCaptionWhileInterpolating));

  // E.
  inseguimento(console);
}

void appendBearingWords(const Console& console, int beam, std::string& out) {
  const std::string caption = bearingCaption(console, beam);
  if (caption == kOutOfSectorMark) {
    out.append("fuori settore");
    return;
  }
  std::string_view shown(caption);
  // Strips the caption's padding, "   45" becoming "45". For an all-blank caption the search
  // returns npos, which min cuts to the full length.
  shown.remove_prefix(std::min(shown.size(), shown.find_first_not_of(' ')));
  // Here npos + 1 wraps to 0, so a blank caption ends up empty and not out of range.
  shown.remove_suffix(shown.size() - std::min(shown.size(), shown.find_last_not_of(' ') + 1));
  out.append("rilevamento ");
  out.append(shown);
  out.append(" gradi");
}

std::string displayDescription(const Console& console) {
  std::string description;
  writeDisplayDescription(console, description);
  return description;
}

void writeDisplayDescription(const Console& console, std::string& out) {
  const int beam = console.state.pointedBeam;
  // An int takes at most 11 characters with its sign, so to_chars cannot run out of room and its
  // error code needs no check.
  std::array<char, 16> digits{};
  char* digitsEnd = std::to_chars(digits.data(), digits.data() + digits.size(), beam).ptr;
  // assign discards the old text, which matters because describeDisplay passes the same string
  // each time.
  out.assign("Fascio puntato ");
  out.append(digits.data(), digitsEnd);
  out.append(", ");
  appendBearingWords(console, beam, out);
  // An empty report adds nothing, so the text does not end in a stray full stop and space.
  if (!console.strongest.report.empty()) {
    out.append(". ");
    out.append(console.strongest.report);
  }
}

void describeDisplay(Console& console) {
  // The string belongs to the console, so its storage can be reused from tick to tick.
  writeDisplayDescription(console, console.describing);
  forms::setSurfaceDescription(console.form, console.describing);
}

}  // namespace vornal
