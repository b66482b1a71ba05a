// An operator's action written as the scenario line that does the same, and the values such a line holds
// written as the scenario language reads them back, so that a session recorded from the window replays
// exactly.
#pragma once

#include <string>

#include "forms/control.h"
#include "session/operator_action.h"

namespace vornal::session {

// The scenario line of a resolved action, without its line end.
std::string scenarioLine(const OperatorAction& action);
// A number as the scenario language reads it back to the same double, whatever the process's locale.
std::string scenarioNumber(double value);
// A single-precision number as the runner reads a single-precision state field: nine digits.
std::string scenarioNumber(float value);
// A colour as the scenario language writes it: &H and eight hexadecimal digits.
std::string scenarioColour(forms::Color colour);
// A text in quotes, as the scenario language reads it back.
std::string scenarioText(const std::string& text);

}  // namespace vornal::session
