/*
 * Measures how strongly each preformed beam answers a contact placed at successive bearings, and
 * draws the result as a grey picture. sweep loads a console and calls meanScores once a bearing;
 * patternPng turns the finished PatternSweep into pixels without needing the console. All bearings
 * draw from one random source in turn, so a score depends on the bearings measured before it. The
 * fixed seed makes a sweep with the same arguments repeatable.
 */
#include "tools/beam_pattern/beam_pattern.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "app/console_window.h"
#include "contacts/array_geometry.h"
#include "contacts/hydrophone_signal.h"
#include "history/history_png.h"
#include "model/coincidence_table_set.h"
#include "model/load_time_tables.h"

namespace vornal::beam_pattern {
namespace {

constexpr double kContactDb = 10;

// Where the profile keeps bearings as text, they have a decimal comma. std::stod in the default
// locale would stop there and read "12,5" as 12, hence the change to a point.
double bearingOfDisplayBeam(const Console& console, int beam) {
  if (!console.profile.bearingAsText) return console.state.bearingTable.degrees[beam];
  std::string text = console.state.bearingTable.text[beam];
  std::replace(text.begin(), text.end(), ',', '.');
  return std::stod(text);
}

// Averages each beam's score over all samples of the given ticks, which must be at least 1 because
// the sums are divided by it.
std::vector<double> meanScores(Console& console, double bearingDeg, int ticks) {
  const BeamPatterns& patterns = console.beamPatterns;
  ContactSet contacts{};
  contacts[0] = Contact{5, bearingDeg, 0, 0, kContactDb};
  std::array<double, kMaxContacts> snr{};
  snr[0] = kContactDb;
  const ArrayGeometry& geometry = geometryOf(console.profile.configuration);
  TickWords words;
  // This draw is not scored: it replaces what the previous bearing left behind, so that the scored
  // ticks see only this contact.
  drawContactSnapshots(contacts, snr, geometry, console.random, words);
  std::vector<double> sums(patterns.beams, 0);
  for (int t = 0; t < ticks; ++t) {
    drawContactSnapshots(contacts, snr, geometry, console.random, words);
    for (const std::uint32_t w : words) {
      // Each word carries three bytes, and each byte selects a row with one entry a beam. The
      // three entries XORed give beam k's pattern number, which indexes that beam's own block of
      // kPatterns scores.
      const std::uint8_t* r1 = patterns.row(0, w & 255);
      const std::uint8_t* r2 = patterns.row(1, (w >> 8) & 255);
      const std::uint8_t* r3 = patterns.row(2, (w >> 16) & 255);
      for (std::size_t k = 0; k < patterns.beams; ++k)
        sums[k] += patterns.scores[k * CoincidenceTableForm::kPatterns + (r1[k] ^ r2[k] ^ r3[k])];
    }
  }
  for (double& s : sums)
    s /= static_cast<double>(ticks) * kSamplesPerTick;
  return sums;
}

}  // namespace

PatternSweep sweep(ArrayConfiguration configuration, double stepDeg, int ticksPerBearing) {
  // Declared before the console, and so destroyed after it.
  RandomSource random(1);
  const std::unique_ptr<Console> console = createConsole(configuration, random);
  Form_Load(*console);
  PatternSweep result{stepDeg, {}, {}};
  for (const PreformedBeam& beam : console->profile.preformedBeams)
    result.beamBearingDeg.push_back(bearingOfDisplayBeam(*console, beam.displayBeam));
  // A step that does not divide the circle still gets its last column: 7 degrees gives 51.43, so
  // 52 columns, ending at 357. The small subtraction keeps a rounding error just above a whole
  // number from adding a column at 360.
  const int steps = static_cast<int>(std::ceil(360.0 / stepDeg - 1e-9));
  for (int i = 0; i < steps; ++i)
    result.scores.push_back(meanScores(*console, i * stepDeg, ticksPerBearing));
  return result;
}

// Needs at least one column, and in every column a score for each entry of beamBearingDeg.
std::string patternPng(const PatternSweep& sweep, const std::string& consoleName) {
  const std::size_t width = sweep.scores.size();
  constexpr std::size_t kMarkRows = 8;
  constexpr std::size_t kCurveRows = kPlotHeight - kMarkRows;
  std::string pixels(width * kPlotHeight, static_cast<char>(255));
  // Keeps the darker of old and new, so drawing order does not matter and curves stay visible over
  // grid lines. The cast back to unsigned is needed where char is signed, as 255 would otherwise
  // compare as -1.
  const auto put = [&](std::size_t x, std::size_t y, std::uint8_t grey) {
    char& p = pixels[y * width + x];
    p = static_cast<char>(std::min(static_cast<std::uint8_t>(p), grey));
  };
  for (std::size_t x = 0; x < width; ++x) {
    const double deg = static_cast<double>(x) * sweep.stepDeg;
    const double previous = static_cast<double>(x == 0 ? 0 : x - 1) * sweep.stepDeg;
    // Marks the first column at or past each multiple of 30: with a step of 7 that is 35, since 28
    // lies in the interval before.
    if (x == 0 || std::floor(deg / 30) != std::floor(previous / 30))
      for (std::size_t y = 0; y < kCurveRows; ++y)
        put(x, y, 210);
  }
  double low = sweep.scores.front().front(), high = low;
  for (const auto& row : sweep.scores)
    for (const double s : row) {
      low = std::min(low, s);
      high = std::max(high, s);
    }
  // One scale serves all beams, so their heights can be compared. The floor avoids dividing by
  // zero when all scores are equal; the curves then lie on the top row.
  const double span = std::max(high - low, 1e-9);
  const auto rowOf = [&](double s) {
    return static_cast<std::size_t>(std::lround((high - s) / span * static_cast<double>(kCurveRows - 1)));
  };
  const std::size_t beams = sweep.beamBearingDeg.size();
  for (std::size_t k = 0; k < beams; ++k) {
    const std::uint8_t grey = k % 2 == 0 ? 0 : 120;
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t y = rowOf(sweep.scores[x][k]);
      // A vertical run to the previous column's point keeps a steep flank one unbroken line.
      const std::size_t before = x == 0 ? y : rowOf(sweep.scores[x - 1][k]);
      for (std::size_t r = std::min(y, before); r <= std::max(y, before); ++r)
        put(x, r, grey);
    }
    // A bearing just below 360 can round up to the column count, and the remainder brings it back
    // to column 0: 359.9 at a step of 0.5 gives 720, then 0.
    const auto mark = static_cast<std::size_t>(std::lround(sweep.beamBearingDeg[k] / sweep.stepDeg)) % width;
    for (std::size_t r = kCurveRows; r < kPlotHeight; ++r)
      put(mark, r, grey);
  }
  const history::PngText texts[] = {
      {"Console", consoleName},
      {"Description", "mean coincidence score of each preformed beam against a +10 dB contact's bearing, " +
                          std::to_string(sweep.stepDeg) + " degrees a column from 0 on the left, scores " +
                          std::to_string(low) + " (bottom) to " + std::to_string(high) + " (top)"}};
  return history::greyPng(pixels, width, kPlotHeight, texts);
}

}  // namespace vornal::beam_pattern
