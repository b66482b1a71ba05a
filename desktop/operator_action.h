// One operator's action as the host passes it to the model: what it is, performed on the form, and the line
// of the scenario language that does the same, so that a session recorded from the window replays exactly.
#pragma once

#include <string>

#include "forms/form.h"

namespace vornal::desktop {

// How the operator made a label's click: a recording notes the way the selector was used.
enum class ClickWay { mouse, keyboard, assistive };

struct OperatorAction {
  enum class Kind {
    focus,
    click,       // a label's click; value: how it was made (ClickWay)
    clickEvent,  // a button's or check box's click alone (its mouse events are actions of their own)
    mouseDown,
    mouseUp,
    select,  // value: the entry's index
    scroll,  // value: the position
    keyDown,
    keyUp,          // value: the key code; shift: the shift state
    accessKey,      // value: the letter
    formMouseDown,  // mouse: where on the surface
  };
  Kind kind;
  forms::Control* control = nullptr;
  int value = 0;
  int shift = 0;
  forms::MouseEvent mouse{};
  // A key-up comes to the control that has the focus by then (control, when none has).
  bool toFocus = false;
};

// The action with its control as it is when it runs: a key-up's the focused one.
OperatorAction resolved(const forms::Form& form, OperatorAction action);
void perform(forms::Form& form, const OperatorAction& action);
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

}  // namespace vornal::desktop
