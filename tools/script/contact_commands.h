// The runner's contacts: placing, moving and removing them (contact add|set|remove), and reading them back
// (contact[N].range, .bearing, .course, .speed, .snr and contacts).
#pragma once

#include <optional>
#include <string_view>

#include "model/console.h"
#include "scenario/commands.h"
#include "scenario/values.h"

namespace vornal::script {

// Carries out a contact line's words after "contact"; raises ScriptError, changing nothing, for one it
// cannot.
void runContactLine(Console& console, Args args);

// The value of a contact expression, or nothing when expr is not one.
std::optional<Value> contactValue(const Console& console, std::string_view expr);

}  // namespace vornal::script
