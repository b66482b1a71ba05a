/*
 * Puts the beam history into words and numbers for the window around the chart. Rows count back
 * from the newest, and dividing by historyTicksPerSecond turns them into seconds, which
 * minutesSeconds writes out. The bearings come from appendBearingWords, as in the console's own
 * description. Nothing here changes the console or the history.
 */
#include "app/history_view.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "bearing/readouts.h"
#include "model/display_beams.h"
#include "model/sampling_rate.h"

namespace vornal {

std::string historyWindowTitle(const ConfigurationProfile& profile) {
  return std::string(kHistoryTitle) + " - " + std::string(profile.selectorCaption);
}

std::vector<HistoryScaleCaption> historyScaleCaptions(const ConfigurationProfile& profile) {
  // The scale's caption is its words spaced out over the tick lines, one word a line, left to right.
  std::istringstream words{std::string(profile.layout.scaleCaption)};
  std::vector<HistoryScaleCaption> captions;
  std::string word;
  for (const TickLine& tick : profile.layout.ticks) {
    // The shorter of the two lists decides: tick lines left without a word get no caption, and
    // surplus words are dropped.
    if (!(words >> word)) break;
    captions.push_back({word, (tick.x - kColumnOrigin) / kColumnSpacing});
  }
  return captions;
}

double historyTicksPerSecond() {
  return kSamplesPerSecond / kSamplesPerTick;
}

std::size_t historyTicksOfMinute() {
  return static_cast<std::size_t>(std::lround(60 * historyTicksPerSecond()));
}

std::string minutesSeconds(double seconds) {
  // Rounding comes before the split into minutes, so 59.6 becomes "1:00" and not "0:60"; negative
  // times show as "0:00".
  const long whole = std::max(0L, std::lround(seconds));
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

int strongestRecentBeam(const ConfigurationProfile& profile, const history::BeamHistory& history) {
  const std::size_t rows = std::min(history.rows(), historyTicksOfMinute());
  if (rows == 0) return -1;
  const BeamRange& reach = profile.pointingLimits;
  int best = reach.first;
  // Smaller codes are stronger. Starting one past the weakest lets a beam at kWeakestCode still be
  // chosen.
  std::uint8_t bestCode = history::kWeakestCode + 1;
  // Newest first: of equals, the latest.
  for (std::size_t back = 0; back < rows; ++back) {
    const auto row = history.row(back);
    for (int beam = reach.first; beam <= reach.last; ++beam) {
      // The strict comparison keeps the first beam met, so within one row the lowest of equal
      // beams wins.
      if (row[static_cast<std::size_t>(beam)] < bestCode) {
        bestCode = row[static_cast<std::size_t>(beam)];
        best = beam;
      }
    }
  }
  return best;
}

std::string historyDescription(const Console& console, const history::BeamHistory& history, std::size_t first,
                               std::size_t count) {
  if (history.rows() == 0) return std::string(kHistoryTitle) + ": nessun tick ancora";
  // The inner minimum keeps the unsigned subtraction from wrapping when first lies past the oldest
  // row. With 100 rows, first 80 and count 50 show 20 rows; first 120 shows none.
  const std::size_t shown = std::min(count, history.rows() - std::min(first, history.rows()));
  const double perSecond = historyTicksPerSecond();
  std::string text = std::string(kHistoryTitle) + ": mostra da " + minutesSeconds(first / perSecond) + " a " +
                     minutesSeconds((first + shown) / perSecond) + " prima di adesso, " +
                     std::to_string(shown) + " tick di " + std::to_string(history.rows()) + " conservati";
  // This looks at the newest minute whatever span is shown, and cannot be -1 because the empty
  // history has already returned.
  const int beam = strongestRecentBeam(console.profile, history);
  text += "; fascio più forte dell'ultimo minuto: " + std::to_string(beam) + ", ";
  appendBearingWords(console, beam, text);
  return text;
}

std::string historyReadout(const Console& console, int beam, double seconds, bool beforeNow,
                           std::uint8_t code) {
  std::string text = "fascio " + std::to_string(beam) + ", ";
  appendBearingWords(console, beam, text);
  text += "; " + minutesSeconds(seconds) + (beforeNow ? " prima di adesso" : " dall'apertura") + "; livello ";
  char level[16];
  std::snprintf(level, sizeof level, "%.2f", history::levelOfCode(code));
  std::string levelText = level;
  // Italian writes a decimal comma; only the number's own text is converted, before it joins the
  // sentence.
  std::replace(levelText.begin(), levelText.end(), '.', ',');
  return text + levelText;
}

std::string historyPointingSaid(const Console& console) {
  std::string text = "Clic: la console punta il fascio " + std::to_string(console.state.pointedBeam) + ", ";
  appendBearingWords(console, console.state.pointedBeam, text);
  return text;
}

std::vector<history::PngText> historyPictureTexts(const Console& console, const history::BeamHistory& history,
                                                  std::size_t ticksPerRow) {
  // Needs at least one row: with none, the unsigned subtraction would wrap.
  const std::size_t oldest = history.rows() - 1;
  const std::uint64_t tick = history.tickOf(oldest);
  // Ticks are numbered from 1, so tick 1 started at 0 seconds and tick n after n - 1 whole ticks.
  // Once old rows have been dropped, the oldest one left starts later than 0.
  const double start = static_cast<double>(tick - 1) / historyTicksPerSecond();
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", start);
  std::string startText = seconds;
  std::replace(startText.begin(), startText.end(), '.', ',');
  return {{"Console", std::string(console.profile.selectorCaption)},
          {"Inizio", "tick " + std::to_string(tick) + ", " + startText + " s dall'apertura della console"},
          {"Tick per riga", std::to_string(ticksPerRow)}};
}

}  // namespace vornal
