// The BRQ and S/N readouts of the pointed beam.
#pragma once

#include <string>

namespace vornal {

struct Console;

inline constexpr std::string_view kOutOfSectorMark = " <<<>>>";

// The BRQ caption for the pointed beam.
std::string bearingCaption(const Console& console, int pointedBeam);

void indice(Console& console);

// What the beam display shows a screen reader now: the pointed beam and its bearing.
std::string displayDescription(const Console& console);

}  // namespace vornal
