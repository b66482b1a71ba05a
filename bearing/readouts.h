// The BRQ and S/N readouts of the pointed beam.
#pragma once

#include <string>

namespace vornal {

struct Console;
struct ConsoleState;

inline constexpr std::string_view kOutOfSectorMark = " <<<>>>";

// The S/N formula's normalised output u of a display beam, from its raw integrator value.
double normalisedOutput(const ConsoleState& state, int beam);

// The BRQ caption for the pointed beam.
std::string bearingCaption(const Console& console, int pointedBeam);

void indice(Console& console);

// What the beam display shows a screen reader now: the pointed beam and its bearing, then the last answer
// to the operator's question of the strongest beam.
std::string displayDescription(const Console& console);

}  // namespace vornal
