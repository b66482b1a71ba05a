// The fields of ConsoleState by name, as the scenario language reads and sets them, and beside them the beam
// the strongest-beam question names (strongestBeam).
#pragma once

#include <string_view>
#include <vector>

#include "model/console.h"
#include "scenario/lexer.h"
#include "scenario/values.h"

namespace vornal::script {

// path is what follows "state.": FIELD, FIELD[I], or coincidenceTable[K][I] with K from 1. Indices are
// checked against the field's real size. Raises ScriptError for an unknown field or a bad index.
Value readStateField(Console& console, std::string_view path);

// Puts value straight into the field (a fixture: no event runs). Numbers must be finite and fit the
// field's type; pointedBeam stays within the display-beam arrays, 0..300.
void writeStateField(Console& console, std::string_view path, const Token& value);

std::vector<std::string_view> stateFieldNames();

}  // namespace vornal::script
