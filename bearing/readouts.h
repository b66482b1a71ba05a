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
// The beam's bearing as a screen reader says it, appended to out: "fuori settore", or "rilevamento", the
// caption's figures and "gradi".
void appendBearingWords(const Console& console, int beam, std::string& out);

void indice(Console& console);

// What the beam display shows a screen reader now: the pointed beam and its bearing, then the last answer
// to the operator's question of the strongest beam.
std::string displayDescription(const Console& console);
// The same written into out, whose storage it reuses.
void writeDisplayDescription(const Console& console, std::string& out);
// Gives the form the display's description as it is now, allocating nothing once the console's scratch for
// it has room: the description is made on every tick and changes only with the pointing or a report.
void describeDisplay(Console& console);

}  // namespace vornal
