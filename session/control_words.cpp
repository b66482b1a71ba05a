/*
 * Gives a control's kind as the word used in messages, and finds a control by name or raises
 * ScriptError. The two requireControl overloads differ only in constness, and both return a
 * reference to the control that form.find points to, not a copy.
 */
#include "session/control_words.h"

#include <string>

#include "scenario/values.h"

namespace vornal::session {

using forms::ControlKind;
using script::echoWord;
using script::ScriptError;

std::string_view kindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::label:
      return "label";
    case ControlKind::frame:
      return "frame";
    case ControlKind::commandButton:
      return "command button";
    case ControlKind::checkBox:
      return "check box";
    case ControlKind::comboBox:
      return "list";
    case ControlKind::hScrollBar:
      return "scroll bar";
    case ControlKind::line:
      return "line";
    case ControlKind::timer:
      return "timer";
  }
  // The switch has no default, so a compiler can warn when a new kind lacks a case; a value
  // outside the enumerators ends here.
  return "control";
}

forms::Control& requireControl(forms::Form& form, std::string_view name) {
  if (forms::Control* control = form.find(name)) return *control;
  throw ScriptError(form.name + " has no control named " + echoWord(name));
}

const forms::Control& requireControl(const forms::Form& form, std::string_view name) {
  if (const forms::Control* control = form.find(name)) return *control;
  throw ScriptError(form.name + " has no control named " + echoWord(name));
}

}  // namespace vornal::session
