// What the history window shows besides its picture, toolkit-free: its title, the bearing captions over its
// columns, the sector the console shows, the time axis's words and the chart's description for a screen
// reader, all from the console's profile and the history itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "history/beam_history.h"
#include "history/history_png.h"
#include "model/console.h"

namespace vornal {

inline constexpr std::string_view kHistoryTitle = "Storia dei rilevamenti";

// "Storia dei rilevamenti - BASE CONFORME".
std::string historyWindowTitle(const ConfigurationProfile& profile);

// A caption of the console's bearing scale, over the display beam its tick line stands at (a fraction where
// the line falls between two columns).
struct HistoryScaleCaption {
  std::string text;
  double beam;
};
std::vector<HistoryScaleCaption> historyScaleCaptions(const ConfigurationProfile& profile);

// The processing ticks of a second and of a minute of signal.
double historyTicksPerSecond();
std::size_t historyTicksOfMinute();

// Seconds as "m:ss" (rounded to the second), e.g. 75.4 -> "1:15".
std::string minutesSeconds(double seconds);

// The strongest display beam of the newest ticks (at most a minute's), among the beams the pointing reaches;
// -1 when the history holds no row.
int strongestRecentBeam(const ConfigurationProfile& profile, const history::BeamHistory& history);

// For a screen reader: the span the chart shows (rows back from the newest, from first to first + count)
// and the strongest beam of the last minute with its bearing.
std::string historyDescription(const Console& console, const history::BeamHistory& history, std::size_t first,
                               std::size_t count);

// What the pointer is over in the chart, for its status line, its tooltip and a screen reader: "fascio 150,
// rilevamento 7,5 gradi; 2:13 dall'apertura; livello 1,52". seconds are since the console opened, or before
// now when beforeNow.
std::string historyReadout(const Console& console, int beam, double seconds, bool beforeNow,
                           std::uint8_t code);

// After a click on the chart, where the console points: "Clic: la console punta il fascio 170, rilevamento
// 13,5 gradi".
std::string historyPointingSaid(const Console& console);

// What a saved picture of the rows says of itself, in its text chunks: "Console" (the console's name),
// "Inizio" (the oldest row's tick and when it started, in seconds of signal since the console opened) and
// "Tick per riga" (the processing ticks one pixel row stands for). history holds at least one row.
std::vector<history::PngText> historyPictureTexts(const Console& console, const history::BeamHistory& history,
                                                  std::size_t ticksPerRow);

}  // namespace vornal
