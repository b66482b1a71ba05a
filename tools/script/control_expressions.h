// The properties of a window's controls as the scenario language shows them: NAME.Caption, NAME.Value,
// NAME.List[I] and the rest.
#pragma once

#include <string_view>
#include <vector>

#include "forms/form.h"
#include "scenario/values.h"

namespace vornal::script {

// "label", "frame", "command button", "check box", "list", "scroll bar", "line", "timer".
std::string_view kindName(forms::ControlKind kind);

// The control of that name on form; raises ScriptError naming the form when it has none.
forms::Control& requireControl(forms::Form& form, std::string_view name);
const forms::Control& requireControl(const forms::Form& form, std::string_view name);

// expression is NAME.PROPERTY. Raises ScriptError for an unknown control or property, a property the
// control's kind does not have, or a list entry outside the list.
Value readControlExpression(const forms::Form& form, std::string_view expression);

std::vector<std::string_view> controlPropertyNames();

}  // namespace vornal::script
