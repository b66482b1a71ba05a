// Operations on controls. Code operations are what the console's procedures call; operator operations are
// what a person does (through the desktop host or the scenario runner). Both raise their events
// synchronously, inside the call.
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"

namespace forms {

// Code operations.
void setCaption(Control& control, std::string caption);
void setBackColor(Control& control, Color color);
void setEnabled(Control& control, bool enabled);
void setSmallChange(Control& control, int step);
void setToldValue(Control& control, int value);
// Check box: raises click when the value changes. Scroll bar: kept within min..max, raises change when it
// changes.
void setValue(Control& control, int value);
// Lists: selects entry index (-1 for none); raises click when the selection changes.
void setListIndex(Control& control, int index);
// Returns the index of the entry with exactly that text, or -1.
int findEntry(const Control& control, std::string_view text);
// Moves the focus; raises got-focus only when the focus moves to another control.
void setFocus(Form& form, Control& control);

// Operator operations. Each does nothing on a disabled or hidden control.
void operatorFocus(Form& form, Control& control);
// Button: focus, mouse-down, mouse-up, click. Check box: focus, toggle, click. Label: click.
void operatorClick(Form& form, Control& control, const MouseEvent& mouse = {});
void operatorMouseDown(Form& form, Control& control, const MouseEvent& mouse = {});
void operatorMouseUp(Form& form, Control& control, const MouseEvent& mouse = {});
// The click of a click without its mouse events and without a focus move (a check box toggles first):
// what the host raises for a widget's clicked signal.
void operatorClickEvent(Form& form, Control& control);
// Picks an entry (focus first) and raises click, even when it is the entry already shown.
void operatorSelect(Form& form, Control& control, int index);
// Drags the scroll bar to value (focus first), kept within its range.
void operatorScroll(Form& form, Control& control, int value);
// A key goes down on the control (focus first); arrows then move a scroll bar by its small step.
void operatorKeyDown(Form& form, Control& control, int keyCode, int shift = 0);
void operatorKeyUp(Form& form, Control& control, int keyCode, int shift = 0);
// Alt+letter: a button is clicked without mouse events, a check box toggled, a frame moves the focus to
// its first control that can take it. Returns false when no control has that access key.
bool operatorAccessKey(Form& form, char letter);
// The operator asks the window to announce what it watches (F3), wherever the focus is.
void operatorAnnounceRequest(Form& form);
// A mouse-down on the window surface outside any control.
void operatorFormMouseDown(Form& form, const MouseEvent& mouse);

// The letter after "&" in a caption (upper case), or 0.
char accessKeyOf(std::string_view caption);
// A control's own access key: its caption's, or the one it is given where the caption has none.
char accessKeyOf(const Control& control);
// The access key that reaches the control: its own, or, for the first control of a frame that can take
// the focus, the frame's.
char accessKeyReaching(const Form& form, const Control& control);
// Sets what the surface shows, for a screen reader; marks the form changed only when it differs.
void setSurfaceDescription(Form& form, std::string_view description);
// Says text to a screen reader unasked, even when it is the text said last.
void announce(Form& form, std::string_view text);
// Empties the last announcement, which no longer holds; nothing is said.
void withdrawAnnouncement(Form& form);

}  // namespace forms
