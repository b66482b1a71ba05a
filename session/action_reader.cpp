/*
 * Turns a parsed line of an operator's command into an OperatorAction, which it returns for the
 * caller to carry out. readAction finds the reader by the command's place among the operator rows
 * of kCommandSyntax and hands it a Reading with the form, the arguments and the caller's state and
 * voice. Readers that act on a control get it from controlOf, which also checks its kind; what
 * cannot be read raises ScriptError. readKey alone changes the ReadingState, whose held Ctrl fills
 * in the shift state that later key and mousedown lines leave out.
 */
#include "session/action_reader.h"

#include <climits>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

#include "forms/operations.h"
#include "scenario/values.h"
#include "session/control_words.h"

namespace vornal::session {
namespace {

using forms::ControlKind;
using script::Args;
using script::bareWord;
using script::CommandRole;
using script::echoWord;
using script::requireWhole;
using script::ScriptError;
using Kind = OperatorAction::Kind;
using Kinds = std::initializer_list<ControlKind>;

constexpr Kinds kClickable = {ControlKind::commandButton, ControlKind::checkBox, ControlKind::label};
constexpr Kinds kFocusable = {ControlKind::commandButton, ControlKind::checkBox, ControlKind::comboBox,
                              ControlKind::hScrollBar};

// A line of one operator command, as its reader sees it.
struct Reading {
  forms::Form& form;
  std::string_view command;
  Args args;
  // The caller's own state, by reference, so that readKey can change it through a const Reading
  // and the next line sees the change.
  ReadingState& state;
  // Chooses how a refusal is worded: short for the replay, with the kinds or entries that would do
  // for the runner.
  Voice voice;
};

std::string kindList(Kinds kinds) {
  std::string out;
  std::size_t i = 0;
  for (const ControlKind k : kinds) {
    // The last kind is joined with "or", the ones between with commas: three kinds read "A, B or
    // C".
    if (i > 0) out += i + 1 == kinds.size() ? " or " : ", ";
    out += kindName(k);
    ++i;
  }
  return out;
}

// Looks the name up first and tests the kind second, so an unknown name is not reported as a wrong
// kind. The reference is to the form's own control, and the readers store its address in the
// action, which must not outlive it.
forms::Control& controlOf(const Reading& r, const script::Token& name, Kinds kinds) {
  const std::string_view written = bareWord(name, "a control's name");
  forms::Control* control = r.form.find(written);
  if (!control) {
    if (r.voice == Voice::replay) throw ScriptError("the console has no control " + echoWord(written));
    control = &requireControl(r.form, written);
  }
  for (const ControlKind k : kinds) {
    if (control->kind == k) return *control;
  }
  if (r.voice == Voice::replay) throw ScriptError(std::string(r.command) + " cannot act on " + control->name);
  throw ScriptError(std::string(r.command) + " needs a " + kindList(kinds) + "; " + control->name + " is a " +
                    std::string(kindName(control->kind)));
}

int shiftState(const script::Token& word) {
  return static_cast<int>(requireWhole(bareWord(word, "a shift state"), "shift", 0, 7));
}

// Without a shift state written out, a key or a press has Ctrl while the file holds key 17 down.
int shiftOf(const Reading& r, std::size_t at) {
  // A written state wins even when it is 0: "mousedown NAME 0" has no Ctrl although key 17 is
  // held.
  if (r.args.size() > at) return shiftState(r.args[at]);
  return r.state.ctrlHeld ? forms::kShiftCtrl : 0;
}

OperatorAction readClick(const Reading& r) {
  return {Kind::click, &controlOf(r, r.args[0], kClickable)};
}

OperatorAction readClicked(const Reading& r) {
  return {Kind::clickEvent, &controlOf(r, r.args[0], {ControlKind::commandButton, ControlKind::checkBox})};
}

OperatorAction readAlt(const Reading& r) {
  const std::string_view letter = bareWord(r.args[0], "a letter");
  // The length is tested first because letter[0] needs a character to read. It counts bytes, so a
  // letter outside ASCII fails here too.
  if (letter.size() != 1 ||
      !((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= '0' && letter[0] <= '9')))
    throw ScriptError("alt takes one capital letter or digit, not " + echoWord(letter));
  return {Kind::accessKey, nullptr, letter[0]};
}

OperatorAction readMouseDown(const Reading& r) {
  forms::MouseEvent mouse;
  // Tested before any lookup, so the bare word means the form itself even if a control bears that
  // name.
  if (!r.args[0].quoted && r.args[0].text == "form") {
    if (r.args.size() != 3) throw ScriptError("usage: mousedown form X Y");
    mouse.x = script::requireNumber(bareWord(r.args[1], "X"), "mousedown form X");
    mouse.y = script::requireNumber(bareWord(r.args[2], "Y"), "mousedown form Y");
    // The press on the form keeps the default shift state; a held Ctrl is not applied to it.
    return {Kind::formMouseDown, nullptr, 0, 0, mouse};
  }
  // The form variant takes three words, so a third word after a control's name has to be refused
  // here.
  if (r.args.size() > 2) throw ScriptError("usage: mousedown NAME [SHIFT] or mousedown form X Y");
  forms::Control& control = controlOf(r, r.args[0], {ControlKind::commandButton, ControlKind::hScrollBar});
  mouse.shift = shiftOf(r, 1);
  return {Kind::mouseDown, &control, 0, 0, mouse};
}

OperatorAction readMouseUp(const Reading& r) {
  return {Kind::mouseUp, &controlOf(r, r.args[0], {ControlKind::commandButton})};
}

OperatorAction readSelect(const Reading& r) {
  forms::Control& list = controlOf(r, r.args[0], {ControlKind::comboBox});
  // Reads the text without bareWord, since an entry may be quoted, as scenarioLine writes it.
  const int index = forms::findEntry(list, r.args[1].text);
  if (index >= 0) return {Kind::select, &list, index};
  std::string refusal = list.name + " has no entry " + script::echoText(r.args[1].text);
  // The runner names the entries there are, as it always has.
  if (r.voice == Voice::runner) {
    std::string entries;
    for (const std::string& e : list.list) {
      if (!entries.empty()) entries += ' ';
      entries += script::quoteText(e);
    }
    refusal += " (its entries: " + entries + ")";
  }
  throw ScriptError(refusal);
}

OperatorAction readScroll(const Reading& r) {
  forms::Control& bar = controlOf(r, r.args[0], {ControlKind::hScrollBar});
  // The bounds are those of int, which keeps the cast exact; the bar's own range is not consulted
  // here.
  return {Kind::scroll, &bar,
          static_cast<int>(requireWhole(bareWord(r.args[1], "a position"), "scroll", INT_MIN, INT_MAX))};
}

OperatorAction readKey(const Reading& r) {
  forms::Control& control = controlOf(r, r.args[0], kFocusable);
  const std::string_view direction = bareWord(r.args[1], "down or up");
  const int code = static_cast<int>(requireWhole(bareWord(r.args[2], "a key code"), "key code", 0, 255));
  const bool down = direction == "down";
  if (!down && direction != "up")
    throw ScriptError("key " + control.name + ": " + echoWord(direction) + " is neither down nor up");
  // Works on a copy that is stored only once the shift state has been read, so a line refused for
  // a bad one leaves the held Ctrl as it was.
  ReadingState after = r.state;
  if (code == forms::kKeyCtrl) after.ctrlHeld = down;
  // Uses the state after this key: without a written shift, pressing Ctrl already carries Ctrl and
  // releasing it no longer does. A written shift replaces the value in the action only; ctrlHeld
  // still follows the key.
  const int shift = r.args.size() == 4 ? shiftState(r.args[3]) : (after.ctrlHeld ? forms::kShiftCtrl : 0);
  r.state = after;
  return {down ? Kind::keyDown : Kind::keyUp, &control, code, shift};
}

OperatorAction readFocus(const Reading& r) {
  return {Kind::focus, &controlOf(r, r.args[0], kFocusable)};
}

// The reader of each operator command, in the order of the command rows: a row of an operator's command
// without its reader here, or out of its place, stops the build at the static_assert below.
struct ActionReader {
  std::string_view name;
  OperatorAction (*read)(const Reading&);
};

constexpr ActionReader kReaders[] = {
    {"click", readClick},         {"clicked", readClicked}, {"alt", readAlt},
    {"mousedown", readMouseDown}, {"mouseup", readMouseUp}, {"select", readSelect},
    {"scroll", readScroll},       {"key", readKey},         {"focus", readFocus},
};

constexpr bool readersFollowTheRows() {
  std::size_t next = 0;
  for (const script::CommandSyntax& row : script::kCommandSyntax) {
    if (row.role != CommandRole::operatorAction) continue;
    // The end of the table is tested before the name, because reading past it is not a constant
    // expression and would stop the build without the message of the static_assert.
    if (next == std::size(kReaders) || kReaders[next].name != row.name) return false;
    ++next;
  }
  // Fails when a reader is left over that no row asked for.
  return next == std::size(kReaders);
}
static_assert(readersFollowTheRows(), "one reader for each operator command's row, in the rows' order");

// Counts the operator rows before the command: alt has click and clicked ahead of it, so its index
// is 2. Rows are compared by address, so command must be the element of kCommandSyntax itself; a
// copy would match none and leave the index one past the last reader.
const ActionReader& readerOf(const script::CommandSyntax& command) {
  std::size_t index = 0;
  for (const script::CommandSyntax& row : script::kCommandSyntax) {
    if (&row == &command) break;
    if (row.role == CommandRole::operatorAction) ++index;
  }
  return kReaders[index];
}

}  // namespace

OperatorAction readAction(forms::Form& form, const script::ParsedLine& line, ReadingState& state,
                          Voice voice) {
  // The line must hold a command; a blank or comment line has none, and readReplayLines skips
  // those before it keeps a line.
  const script::CommandSyntax& command = *line.command;
  if (command.role != CommandRole::operatorAction)
    throw ScriptError(std::string(command.name) + " is not an operator's action");
  // Readers index their required arguments without testing the count, so it must be settled before
  // this call. The Reading lives only for the call, and no reader may keep a reference to it.
  return readerOf(command).read({form, command.name, line.args(), state, voice});
}

}  // namespace vornal::session
