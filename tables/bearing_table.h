// The bearing table a console builds at load: the bearing, as a number or a text, of every display beam.
#pragma once

#include <string>

#include "model/console_state.h"
#include "model/profile.h"

namespace vornal {

// The text entry of a circular display beam: two blanks and the bearing with two decimals.
std::string circularBearingText(int displayBeam);

// Fills bearingTable: single-precision degrees over the sector, or the circular texts.
void buildBearingTable(ConsoleState& state, const ConfigurationProfile& profile);

}  // namespace vornal
