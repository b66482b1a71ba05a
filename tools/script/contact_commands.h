// The runner's contacts read back (contact[N].range, .bearing, .course, .speed, .snr and contacts); their
// lines are carried out by session/contact_line.h, which the window's replay shares.
#pragma once

#include <optional>
#include <string_view>

#include "model/console.h"
#include "scenario/commands.h"
#include "scenario/values.h"

namespace vornal::script {

// The value of a contact expression, or nothing when expr is not one.
std::optional<Value> contactValue(const Console& console, std::string_view expr);

}  // namespace vornal::script
