// One operator's action as a host passes it to the model, and how it is performed on the form: the window's
// input, the runner's lines and the window's replay all reach the model through it.
#pragma once

#include "forms/form.h"

namespace vornal::session {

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

}  // namespace vornal::session
