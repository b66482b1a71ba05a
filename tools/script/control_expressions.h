// The properties of a window's controls as the scenario language shows them: NAME.Caption, NAME.Value,
// NAME.List[I] and the rest.
#pragma once

#include <string_view>
#include <vector>

#include "forms/form.h"
#include "scenario/values.h"
#include "session/control_words.h"

namespace vornal::script {

using session::kindName;
using session::requireControl;

// expression is NAME.PROPERTY. Raises ScriptError for an unknown control or property, a property the
// control's kind does not have, or a list entry outside the list.
Value readControlExpression(const forms::Form& form, std::string_view expression);

std::vector<std::string_view> controlPropertyNames();

}  // namespace vornal::script
