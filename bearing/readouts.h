// The BRQ and S/N readouts of the pointed beam.
#pragma once

#include <string>

namespace vornal {

struct Console;

inline constexpr std::string_view kOutOfSectorMark = " <<<>>>";

// The BRQ caption for the pointed beam.
std::string bearingCaption(const Console& console, int pointedBeam);

void indice(Console& console);

}  // namespace vornal
