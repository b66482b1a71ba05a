/*
 * Drives a form's controls in two ways and checks which events follow: through setValue,
 * setListIndex and setFocus, the operations code uses, and through the operator functions that act
 * as a person's mouse and keyboard do. A Recorder hooks handlers onto the controls it adds, and
 * they append short strings to one shared vector in the order they run. Tests compare that vector
 * with an exact sequence, so both a missing event and an extra one fail. Reading it through take()
 * empties it, which lets successive steps be judged apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/operations.h"

namespace forms {
namespace {

// A small window recording every event raised, in order.
struct Recorder {
  Form form{"Test"};
  std::vector<std::string> events;

  // The handlers capture this recorder and, for onChange, the stored control, so the recorder must
  // stay where it is while its form is in use. Tests also keep the returned reference across later
  // calls of add.
  Control& add(const char* name, ControlKind kind, const char* container = "", const char* caption = "") {
    Control c;
    c.name = name;
    c.kind = kind;
    c.container = container;
    c.caption = caption;
    if (kind == ControlKind::hScrollBar) c.max = 288;
    if (kind == ControlKind::comboBox) c.list = {"A", "B"};
    Control& added = form.add(std::move(c));
    const std::string n = name;
    added.onClick = [this, n] { events.push_back(n + ".click"); };
    added.onGotFocus = [this, n] { events.push_back(n + ".focus"); };
    // The value is read when the event is raised, so the string shows what the control holds by
    // then: 500 on a scroll bar with max 288 records 288.
    added.onChange = [this, n, &added] { events.push_back(n + ".change=" + std::to_string(added.value)); };
    added.onMouseDown = [this, n](const MouseEvent&) { events.push_back(n + ".down"); };
    added.onMouseUp = [this, n](const MouseEvent&) { events.push_back(n + ".up"); };
    added.onKeyDown = [this, n](int key, int) { events.push_back(n + ".keydown" + std::to_string(key)); };
    added.onKeyUp = [this, n](int key, int) { events.push_back(n + ".keyup" + std::to_string(key)); };
    return added;
  }
  std::vector<std::string> take() { return std::exchange(events, {}); }
};

using Events = std::vector<std::string>;

TEST(CodeOperations, RaiseEventsOnlyOnChange) {
  Recorder r;
  Control& scroll = r.add("S", ControlKind::hScrollBar);
  Control& check = r.add("C", ControlKind::checkBox);
  Control& list = r.add("L", ControlKind::comboBox);
  setValue(scroll, 10);
  setValue(scroll, 10);
  setValue(scroll, 500);  // kept within the range
  setValue(check, 1);
  setValue(check, 1);
  // A list entry chosen by code raises click, the same event as a check box whose value changes;
  // choosing entry 1 again raises nothing.
  setListIndex(list, 1);
  setListIndex(list, 1);
  setListIndex(list, 7);  // no such entry: ignored
  setFocus(r.form, scroll);
  setFocus(r.form, scroll);
  EXPECT_EQ(r.take(), (Events{"S.change=10", "S.change=288", "C.click", "L.click", "S.focus"}));
  EXPECT_EQ(list.text(), "B");
}

TEST(OperatorOperations, EventOrder) {
  Recorder r;
  Control& button = r.add("B", ControlKind::commandButton);
  Control& check = r.add("C", ControlKind::checkBox);
  Control& list = r.add("L", ControlKind::comboBox);
  Control& scroll = r.add("S", ControlKind::hScrollBar);
  scroll.smallChange = 20;

  // A button reports the mouse going down and up before its click, while the check box below
  // reports the click alone. Focus comes first in both.
  operatorClick(r.form, button);
  EXPECT_EQ(r.take(), (Events{"B.focus", "B.down", "B.up", "B.click"}));
  operatorClick(r.form, check);
  EXPECT_EQ(r.take(), (Events{"C.focus", "C.click"}));
  EXPECT_EQ(check.value, 1);
  operatorSelect(r.form, list, 0);
  operatorSelect(r.form, list, 0);  // the entry already shown still clicks
  EXPECT_EQ(r.take(), (Events{"L.focus", "L.click", "L.click"}));
  // The focus arrives before the key, and keydown before the change it causes. With smallChange 20
  // the value goes 0, 20, 0.
  operatorKeyDown(r.form, scroll, kKeyRight);
  operatorKeyDown(r.form, scroll, kKeyLeft);
  operatorKeyDown(r.form, scroll, kKeyLeft);  // already at 0: no change
  operatorKeyUp(r.form, scroll, 'A');
  EXPECT_EQ(r.take(), (Events{"S.focus", "S.keydown39", "S.change=20", "S.keydown37", "S.change=0",
                              "S.keydown37", "S.keyup65"}));
  operatorScroll(r.form, scroll, 5);
  EXPECT_EQ(r.take(), (Events{"S.change=5"}));
}

TEST(OperatorOperations, DisabledControlsDoNothing) {
  Recorder r;
  Control& button = r.add("B", ControlKind::commandButton);
  Control& list = r.add("L", ControlKind::comboBox);
  button.enabled = false;
  list.enabled = false;
  operatorClick(r.form, button);
  operatorSelect(r.form, list, 1);
  operatorFocus(r.form, list);
  // A disabled control takes neither events nor focus, and the list keeps its unselected index of
  // -1.
  EXPECT_TRUE(r.take().empty());
  EXPECT_EQ(list.listIndex, -1);
  EXPECT_EQ(r.form.focus(), nullptr);
}

TEST(OperatorOperations, AccessKeys) {
  Recorder r;
  r.add("F", ControlKind::frame, "", "Integra&zione");
  Control& list = r.add("L", ControlKind::comboBox, "F");
  r.add("B", ControlKind::commandButton, "", "&G.video");
  Control& check = r.add("C", ControlKind::checkBox, "", "In&terp.");
  EXPECT_TRUE(operatorAccessKey(r.form, 'g'));
  EXPECT_EQ(r.take(), (Events{"B.focus", "B.click"}));  // no mouse events
  EXPECT_TRUE(operatorAccessKey(r.form, 'T'));
  EXPECT_EQ(check.value, 1);
  EXPECT_EQ(r.take(), (Events{"C.focus", "C.click"}));
  // The list has no caption of its own: Z belongs to the frame that contains it, and the focus
  // passes to the control inside.
  EXPECT_TRUE(operatorAccessKey(r.form, 'Z'));
  EXPECT_EQ(r.form.focus(), &list);
  EXPECT_FALSE(operatorAccessKey(r.form, 'Q'));
  // A doubled ampersand marks no key, so the search goes on to the single one before c, and the
  // letter comes back in upper case.
  EXPECT_EQ(accessKeyOf("a&&b&c"), 'C');
  EXPECT_EQ(accessKeyOf("none"), 0);
}

TEST(OperatorOperations, ClickEventDoesNotMoveTheFocus) {
  Recorder r;
  Control& button = r.add("B", ControlKind::commandButton);
  Control& scroll = r.add("S", ControlKind::hScrollBar);
  // Replaces the recorder's handler, so that the focus leaves the button between the mouse going
  // up and the click. The click event must leave it on the scroll bar.
  button.onMouseUp = [&](const MouseEvent&) { setFocus(r.form, scroll); };
  operatorMouseDown(r.form, button);
  operatorMouseUp(r.form, button);
  operatorClickEvent(r.form, button);
  EXPECT_EQ(r.form.focus(), &scroll);
}

TEST(FormLookup, ByDesignName) {
  Recorder r;
  r.add("Label5", ControlKind::label);
  EXPECT_NE(r.form.find("Label5"), nullptr);
  // An unknown name gives a null pointer from find but an exception from at.
  EXPECT_EQ(r.form.find("Label6"), nullptr);
  EXPECT_THROW(r.form.at("Label6"), std::out_of_range);
}

}  // namespace
}  // namespace forms
