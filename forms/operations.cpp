/*
 * Changes controls and windows and runs the handlers attached to them. The setters write a
 * property only when it differs and mark the control changed for the host; setValue and
 * setListIndex then run a handler as well. The operator functions first turn away a disabled or
 * hidden control, and most then move the focus before they write or raise anything. State is
 * stored before its handler runs, so a handler that reads the control or calls back in here finds
 * the new value.
 */
#include "forms/operations.h"

#include <algorithm>
#include <cctype>

namespace forms {
namespace {

void raise(const std::function<void()>& handler) {
  if (handler) handler();
}

bool actionable(const Control& control) {
  return control.enabled && control.visible;
}

// Steps through setValue, so the range and the change event are handled there: with max 10, value
// 9 and a small step of 5, the right arrow gives 10, and a second press changes and raises
// nothing.
void stepScrollBar(Control& control, int keyCode) {
  if (keyCode == kKeyLeft || keyCode == kKeyUp) {
    setValue(control, control.value - control.smallChange);
  } else if (keyCode == kKeyRight || keyCode == kKeyDown) {
    setValue(control, control.value + control.smallChange);
  }
}

}  // namespace

void setCaption(Control& control, std::string caption) {
  // Writing an equal value leaves the changed flag alone, which spares the host a needless copy to
  // its widget; the setters below do the same.
  if (control.caption == caption) return;
  control.caption = std::move(caption);
  control.changed = true;
}

void setBackColor(Control& control, Color color) {
  if (control.backColor == color) return;
  control.backColor = color;
  control.changed = true;
}

void setEnabled(Control& control, bool enabled) {
  if (control.enabled == enabled) return;
  control.enabled = enabled;
  control.changed = true;
}

void setSmallChange(Control& control, int step) {
  if (control.smallChange == step) return;
  control.smallChange = step;
  control.changed = true;
}

void setToldValue(Control& control, int value) {
  if (control.toldValue == value) return;
  control.toldValue = value;
  control.changed = true;
}

void setValue(Control& control, int value) {
  // Clamped before the comparison below, so a request past the end from a bar already at that end
  // counts as no change. std::clamp needs min <= max.
  if (control.kind == ControlKind::hScrollBar) value = std::clamp(value, control.min, control.max);
  if (control.kind == ControlKind::checkBox) value = value != 0 ? 1 : 0;
  // Also ends the recursion when a handler sets the value it was just told of.
  if (control.value == value) return;
  control.value = value;
  control.changed = true;
  raise(control.kind == ControlKind::checkBox ? control.onClick : control.onChange);
}

void setListIndex(Control& control, int index) {
  // The cast keeps the comparison signed: against the unsigned size, -1 would become a huge number
  // and clearing the selection would be refused. An index out of range leaves the selection as it
  // was.
  if (index < -1 || index >= static_cast<int>(control.list.size())) return;
  if (control.listIndex == index) return;
  control.listIndex = index;
  control.changed = true;
  raise(control.onClick);
}

// Takes the first of several equal entries and is case-sensitive. The -1 of a failed search,
// passed on to setListIndex, clears the selection.
int findEntry(const Control& control, std::string_view text) {
  const auto it = std::find(control.list.begin(), control.list.end(), text);
  return it == control.list.end() ? -1 : static_cast<int>(it - control.list.begin());
}

void setFocus(Form& form, Control& control) {
  if (!control.canTakeFocus() || form.focus() == &control) return;
  // The pointer moves before the event, so a got-focus handler already sees this control as the
  // form's focus.
  form.setFocusPointer(&control);
  raise(control.onGotFocus);
}

void operatorFocus(Form& form, Control& control) {
  if (!actionable(control)) return;
  setFocus(form, control);
}

void operatorMouseDown(Form& form, Control& control, const MouseEvent& mouse) {
  if (!actionable(control)) return;
  // A control that cannot take the focus leaves it where it was, and its mouse-down handler still
  // runs.
  setFocus(form, control);
  if (control.onMouseDown) control.onMouseDown(mouse);
}

void operatorMouseUp(Form&, Control& control, const MouseEvent& mouse) {
  if (!actionable(control)) return;
  if (control.onMouseUp) control.onMouseUp(mouse);
}

void operatorClickEvent(Form&, Control& control) {
  if (!actionable(control)) return;
  if (control.kind == ControlKind::checkBox) {
    // Toggled directly and not through setValue, which would raise the click itself and make the
    // raise below a second one.
    control.value = control.value != 0 ? 0 : 1;
    control.changed = true;
  }
  raise(control.onClick);
}

void operatorClick(Form& form, Control& control, const MouseEvent& mouse) {
  if (!actionable(control)) return;
  switch (control.kind) {
    case ControlKind::commandButton:
      // Each of the three steps tests the control again, so a mouse-down handler that disables the
      // button also stops its mouse-up and click.
      operatorMouseDown(form, control, mouse);
      operatorMouseUp(form, control, mouse);
      operatorClickEvent(form, control);
      break;
    case ControlKind::checkBox:
      setFocus(form, control);
      operatorClickEvent(form, control);
      break;
    case ControlKind::label:
      raise(control.onClick);
      break;
    default:
      break;
  }
}

void operatorSelect(Form& form, Control& control, int index) {
  if (!actionable(control) || index < 0 || index >= static_cast<int>(control.list.size())) return;
  setFocus(form, control);
  // Unlike setListIndex, this refuses -1. The index is written here because setListIndex would
  // raise a click of its own before the one below.
  if (control.listIndex != index) {
    control.listIndex = index;
    control.changed = true;
  }
  raise(control.onClick);
}

void operatorScroll(Form& form, Control& control, int value) {
  if (!actionable(control)) return;
  setFocus(form, control);
  setValue(control, value);
}

void operatorKeyDown(Form& form, Control& control, int keyCode, int shift) {
  if (!actionable(control)) return;
  setFocus(form, control);
  // The handler runs before the step, so a small change it sets already applies to this key press.
  if (control.onKeyDown) control.onKeyDown(keyCode, shift);
  if (control.kind == ControlKind::hScrollBar) stepScrollBar(control, keyCode);
}

void operatorKeyUp(Form& form, Control& control, int keyCode, int shift) {
  if (!actionable(control)) return;
  setFocus(form, control);
  if (control.onKeyUp) control.onKeyUp(keyCode, shift);
}

// "&&" stands for a plain ampersand and is skipped as a pair: "R&&D &Mode" gives 'M'. The loop
// stops one short of the end, so a trailing "&" marks nothing and an empty caption gives 0.
char accessKeyOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
  }
  return 0;
}

char accessKeyOf(const Control& control) {
  // The key given to the control is asked first, so it wins even where the caption marks one.
  return control.accessKey != 0 ? control.accessKey : accessKeyOf(control.caption);
}

namespace {

// Relies on controls() being in tab order, and looks only at controls placed directly in the
// frame.
Control* firstFocusableChild(const Form& form, const Control& frame) {
  for (const auto& child : form.controls()) {
    if (child->container == frame.name && child->canTakeFocus()) return child.get();
  }
  return nullptr;
}

}  // namespace

char accessKeyReaching(const Form& form, const Control& control) {
  if (const char own = accessKeyOf(control)) return own;
  const Control* frame = form.find(control.container);
  if (!frame || frame->kind != ControlKind::frame) return 0;
  // Uses the same search as operatorAccessKey, so the key is reported for just the control that
  // the frame's key would focus.
  return firstFocusableChild(form, *frame) == &control ? accessKeyOf(*frame) : 0;
}

void setSurfaceDescription(Form& form, std::string_view description) {
  if (form.surfaceDescription == description) return;
  form.surfaceDescription.assign(description);
  form.changed = true;
}

void announce(Form& form, std::string_view text) {
  form.announcement.assign(text);
  ++form.announcements;
  form.changed = true;
}

// Leaves the count of announcements as it is, since a higher count would stand for a new answer.
void withdrawAnnouncement(Form& form) {
  if (form.announcement.empty()) return;
  form.announcement.clear();
  form.changed = true;
}

bool operatorAccessKey(Form& form, char letter) {
  const char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  for (const auto& c : form.controls()) {
    Control& control = *c;
    // Controls that cannot act are passed over, so a later one with the same letter can still
    // answer.
    if (!actionable(control) || accessKeyOf(control) != wanted) continue;
    switch (control.kind) {
      case ControlKind::commandButton:
      case ControlKind::checkBox:
        setFocus(form, control);
        operatorClickEvent(form, control);
        return true;
      case ControlKind::frame:
        if (Control* child = firstFocusableChild(form, control)) setFocus(form, *child);
        // The key counts as used even when nothing in the frame can take the focus.
        return true;
      default:
        break;
    }
  }
  return false;
}

void operatorAnnounceRequest(Form& form) {
  raise(form.onAnnounceRequest);
}

void operatorFormMouseDown(Form& form, const MouseEvent& mouse) {
  if (form.onMouseDown) form.onMouseDown(mouse);
}

}  // namespace forms
