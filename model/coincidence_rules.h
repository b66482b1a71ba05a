// The pair lists of every coincidence table of the three configurations.
#pragma once

#include <span>

#include "model/coincidence_rule.h"

namespace vornal {

std::span<const CoincidenceRule> conformalCoincidenceRules();
std::span<const CoincidenceRule> circularCoincidenceRules();
std::span<const CoincidenceRule> illuminationCoincidenceRules();

}  // namespace vornal
