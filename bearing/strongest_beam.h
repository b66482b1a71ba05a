// The operator's question of where the strongest beam is: the strongest beam of every tick, watched over
// the last seconds, and the answer with its bearing, its S/N and whether the automatic tracking holds it,
// or that no beam stood out.
#pragma once

namespace vornal {

struct Console;

inline constexpr int kStrongestWatchSeconds = 3;

// Once a tick, after the display's levels are made: notes the tick's strongest beam of those the pointing
// can reach and BRQ gives a bearing for (beams alike in level told apart by their raw output), whether it
// stood out from the others, and the beam an answer would name now; drops an answer older than the
// watch's seconds.
void watchStrongestBeam(Console& console);

// The answer, in the display's description and said to a screen reader, until its seconds have passed
// (then it would speak of ticks it did not watch); nothing the console's procedures read changes.
void reportStrongestBeam(Console& console);

}  // namespace vornal
