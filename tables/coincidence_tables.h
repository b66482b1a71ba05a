// The coincidence tables a console builds at load from its profile's rules: a score per snapshot index.
#pragma once

#include <cstdint>

#include "model/coincidence_rule.h"
#include "model/console_state.h"
#include "model/profile.h"

namespace vornal {

// The score of c agreements among n pairs: 4 * c / n rounded to the nearest integer.
std::uint8_t coincidenceScore(int agreements, int pairs);

// The entry of the rule's table at index i.
std::uint8_t coincidenceEntry(const CoincidenceRule& rule, std::uint32_t index);

// Creates every coincidence table of the console's configuration, each in its compact form.
void buildCoincidenceTables(ConsoleState& state, const ConfigurationProfile& profile);

}  // namespace vornal
