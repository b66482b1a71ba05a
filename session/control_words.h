// A control as a scenario line names it: its kind in the language's words, and the control of a name.
#pragma once

#include <string_view>

#include "forms/form.h"

namespace vornal::session {

// "label", "frame", "command button", "check box", "list", "scroll bar", "line", "timer".
std::string_view kindName(forms::ControlKind kind);

// The control of that name on form; raises ScriptError naming the form when it has none.
forms::Control& requireControl(forms::Form& form, std::string_view name);
const forms::Control& requireControl(const forms::Form& form, std::string_view name);

}  // namespace vornal::session
