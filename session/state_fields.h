// The fields of ConsoleState by name, as the scenario language reads and sets them, and beside them the beam
// the strongest-beam question names (strongestBeam).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/console.h"
#include "scenario/lexer.h"
#include "scenario/values.h"

namespace vornal::session {

// path is what follows "state.": FIELD, FIELD[I], or coincidenceTable[K][I] with K from 1. Indices are
// checked against the field's real size. Raises ScriptError for an unknown field or a bad index.
script::Value readStateField(Console& console, std::string_view path);

// Puts value straight into the field (a fixture: no event runs). Numbers must be finite and fit the
// field's type; pointedBeam stays within the display-beam arrays, 0..300.
void writeStateField(Console& console, std::string_view path, const script::Token& value);

std::vector<std::string_view> stateFieldNames();

// A field's value as its type holds it.
using FieldValue = std::variant<float, double, std::int16_t, std::int32_t, std::uint8_t, std::string>;

// A field that a recording's closing expectations check (one that carries a session from one tick to the
// next), or one entry of it: FIELD or FIELD[I].
struct ClosingField {
  std::string path;
  FieldValue value;
};

// Those fields of console, every entry of an array field, in the order of the fields' rows.
std::vector<ClosingField> closingFields(const Console& console);

}  // namespace vornal::session
