// The one reading of an operator command's line into its action on a form, for the runner and the window's
// replay alike: the controls found, each value checked, one set of refusals.
#pragma once

#include "forms/form.h"
#include "model/contact.h"
#include "scenario/commands.h"
#include "session/operator_action.h"

namespace vornal::session {

// Whose words tell a line whose control the form has not, or whose control is of a kind the command cannot
// act on. The runner and the window's replay each said these two in their own words before they shared
// this reader, and the files and tests of each hold to them; the runner also names a list's entries after
// an entry the list has not. Every other refusal is the same in both.
enum class Voice { runner, replay };

// What a file's lines carry from one to the next: whether a key 17 went down and has not come up, so that a
// key's or a press's shift state, when the line writes none, is Ctrl; and the contacts its contact lines
// left in the water, so that a line moving or removing one that is not there is refused before it plays.
struct ReadingState {
  bool ctrlHeld = false;
  ContactSet contacts{};
};

// The action of line, whose command is an operator's (CommandRole::operatorAction), on form. Raises
// ScriptError for what the form has not or a value out of range, leaving state as it was.
OperatorAction readAction(forms::Form& form, const script::ParsedLine& line, ReadingState& state,
                          Voice voice);

}  // namespace vornal::session
