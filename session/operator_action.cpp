/*
 * Settles which control an action goes to, then hands the action to the forms operation of its
 * kind. resolved is for the moment the action runs, as the focus may have moved since it was made;
 * perform uses the control it is given and does not look at toFocus.
 */
#include "session/operator_action.h"

#include "forms/operations.h"

namespace vornal::session {

OperatorAction resolved(const forms::Form& form, OperatorAction action) {
  if (action.toFocus && form.focus()) action.control = form.focus();
  action.toFocus = false;
  return action;
}

void perform(forms::Form& form, const OperatorAction& a) {
  using Kind = OperatorAction::Kind;
  switch (a.kind) {
    case Kind::focus:
      forms::operatorFocus(form, *a.control);
      break;
    case Kind::click:
      forms::operatorClick(form, *a.control);
      break;
    case Kind::clickEvent:
      forms::operatorClickEvent(form, *a.control);
      break;
    case Kind::mouseDown:
      forms::operatorMouseDown(form, *a.control, a.mouse);
      break;
    case Kind::mouseUp:
      forms::operatorMouseUp(form, *a.control, a.mouse);
      break;
    case Kind::select:
      forms::operatorSelect(form, *a.control, a.value);
      break;
    case Kind::scroll:
      forms::operatorScroll(form, *a.control, a.value);
      break;
    case Kind::keyDown:
      forms::operatorKeyDown(form, *a.control, a.value, a.shift);
      break;
    case Kind::keyUp:
      forms::operatorKeyUp(form, *a.control, a.value, a.shift);
      break;
    case Kind::accessKey:
      forms::operatorAccessKey(form, static_cast<char>(a.value));
      break;
    // This kind and accessKey do not use a.control, which may be null for them; the other kinds
    // dereference it.
    case Kind::formMouseDown:
      forms::operatorFormMouseDown(form, a.mouse);
      break;
  }
}

}  // namespace vornal::session
