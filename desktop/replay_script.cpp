/*
 * Turns the lines of a replay file into steps bound to one form's controls, and works out when
 * each timer tick falls due. replaySteps walks the lines in file order and passes one Ctrl flag
 * through replayStep to actionOf, so a key line can change the shift state of the lines after it.
 * A control or value the form has not throws ScriptError, which replaySteps turns into a problem
 * without steps. The pace stands apart: due reads the tick counts, and played must follow each
 * tick to advance them.
 */
#include "desktop/replay_script.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "forms/operations.h"
#include "scenario/values.h"

namespace vornal::desktop {
namespace {

using script::Args;
using script::bareWord;
using script::CommandRole;
using script::requireWhole;
using script::ScriptError;

using Kinds = std::initializer_list<forms::ControlKind>;
constexpr Kinds kClickable = {forms::ControlKind::commandButton, forms::ControlKind::checkBox,
                              forms::ControlKind::label};
// Labels are absent although they can be clicked: a focus or key line that names one is refused.
constexpr Kinds kFocusable = {forms::ControlKind::commandButton, forms::ControlKind::checkBox,
                              forms::ControlKind::comboBox, forms::ControlKind::hScrollBar};

// Both failures throw, so callers use the reference without a check of their own.
forms::Control& controlOf(forms::Form& form, const script::Token& name, std::string_view command,
                          Kinds kinds) {
  forms::Control* control = form.find(bareWord(name, "a control's name"));
  if (!control) throw ScriptError("the console has no control " + script::echoWord(name.text));
  for (const forms::ControlKind k : kinds) {
    if (control->kind == k) return *control;
  }
  throw ScriptError(std::string(command) + " cannot act on " + control->name);
}

int shiftState(const script::Token& word) {
  return static_cast<int>(requireWhole(bareWord(word, "a shift state"), "shift", 0, 7));
}

// The action a line of an operator's command does, as the runner does it.
OperatorAction actionOf(forms::Form& form, const script::ParsedLine& line, bool& ctrlHeld) {
  using Kind = OperatorAction::Kind;
  // The names are tried in turn and whatever is left is taken as focus, so a new operator's
  // command needs its branch above the last return, or it would move the focus.
  const std::string_view name = line.command->name;
  const Args args = line.args();
  if (name == "click") return {Kind::click, &controlOf(form, args[0], name, kClickable)};
  if (name == "clicked") {
    return {Kind::clickEvent, &controlOf(form, args[0], name,
                                         {forms::ControlKind::commandButton, forms::ControlKind::checkBox})};
  }
  if (name == "alt") {
    const std::string_view letter = bareWord(args[0], "a letter");
    if (letter.size() != 1 ||
        !((letter[0] >= 'A' && letter[0] <= 'Z') || (letter[0] >= '0' && letter[0] <= '9')))
      throw ScriptError("alt takes one capital letter or digit, not " + script::echoWord(letter));
    // The letter travels as its character code: alt A gives 65.
    return {Kind::accessKey, nullptr, letter[0]};
  }
  if (name == "mousedown") {
    forms::MouseEvent mouse;
    // Only the bare word form means the surface, and coordinates then take the place of a shift
    // state; a quoted one goes on to the control's branch.
    if (!args[0].quoted && args[0].text == "form") {
      if (args.size() != 3) throw ScriptError("usage: mousedown form X Y");
      mouse.x = script::requireNumber(bareWord(args[1], "X"), "mousedown form X");
      mouse.y = script::requireNumber(bareWord(args[2], "Y"), "mousedown form Y");
      return {Kind::formMouseDown, nullptr, 0, 0, mouse};
    }
    if (args.size() > 2) throw ScriptError("usage: mousedown NAME [SHIFT] or mousedown form X Y");
    forms::Control& control =
        controlOf(form, args[0], name, {forms::ControlKind::commandButton, forms::ControlKind::hScrollBar});
    // A state written on the line wins over the held Ctrl: with key 17 down, a press without a
    // state gets kShiftCtrl, and one that writes 0 gets 0.
    mouse.shift = args.size() == 2 ? shiftState(args[1]) : (ctrlHeld ? forms::kShiftCtrl : 0);
    return {Kind::mouseDown, &control, 0, 0, mouse};
  }
  if (name == "mouseup")
    return {Kind::mouseUp, &controlOf(form, args[0], name, {forms::ControlKind::commandButton})};
  if (name == "select") {
    forms::Control& list = controlOf(form, args[0], name, {forms::ControlKind::comboBox});
    // Found by its text but kept as an index, looked up in the list as it stands before any step
    // is played.
    const int index = forms::findEntry(list, args[1].text);
    if (index < 0) throw ScriptError(list.name + " has no entry " + script::echoText(args[1].text));
    return {Kind::select, &list, index};
  }
  if (name == "scroll") {
    forms::Control& bar = controlOf(form, args[0], name, {forms::ControlKind::hScrollBar});
    // The bounds are those of int, so the cast loses nothing; the bar's own range is not consulted
    // here.
    return {Kind::scroll, &bar,
            static_cast<int>(requireWhole(bareWord(args[1], "a position"), name, INT_MIN, INT_MAX))};
  }
  if (name == "key") {
    forms::Control& control = controlOf(form, args[0], name, kFocusable);
    const std::string_view direction = bareWord(args[1], "down or up");
    const int code = static_cast<int>(requireWhole(bareWord(args[2], "a key code"), "key code", 0, 255));
    const bool down = direction == "down";
    if (!down && direction != "up")
      throw ScriptError("key " + control.name + ": " + script::echoWord(direction) +
                        " is neither down nor up");
    // Set before the shift state is worked out, so Ctrl's own press carries kShiftCtrl and its
    // release 0, unless the line writes a state.
    if (code == forms::kKeyCtrl) ctrlHeld = down;
    const int shift = args.size() == 4 ? shiftState(args[3]) : (ctrlHeld ? forms::kShiftCtrl : 0);
    return {down ? Kind::keyDown : Kind::keyUp, &control, code, shift};
  }
  // focus: the last operator's command of the rows.
  return {Kind::focus, &controlOf(form, args[0], name, kFocusable)};
}

}  // namespace

ReplayStep replayStep(forms::Form& form, const script::ReplayLine& line, bool& ctrlHeld) {
  // A step has either its timer set or its action filled; a null timer tells a reader to take the
  // action.
  ReplayStep step{line.number, std::nullopt, nullptr, 0};
  const script::CommandSyntax& command = *line.parsed.command;
  if (command.role == CommandRole::timer) {
    // The timer's name comes from the command's row, not from the words of the line.
    step.timer = form.find(command.timer);
    if (!step.timer || step.timer->kind != forms::ControlKind::timer)
      throw ScriptError("the console has no timer " + std::string(command.timer));
    step.ticks = line.ticks;
  } else {
    step.action = actionOf(form, line.parsed, ctrlHeld);
  }
  return step;
}

ReplaySteps replaySteps(const script::ReplayScript& script, forms::Form& form) {
  ReplaySteps out;
  bool ctrlHeld = false;
  for (const script::ReplayLine& line : script.lines) {
    try {
      out.steps.push_back(replayStep(form, line, ctrlHeld));
    } catch (const ScriptError& e) {
      // The steps already made are dropped, so no caller can play the first part of a refused
      // file.
      return {{}, script::replayProblem(script.path, line.number, line.text, e.message())};
    }
  }
  return out;
}

// Timers are told apart by address, and one that has not ticked yet counts as 0 without being
// registered.
std::uint64_t ReplayPace::ticksOf(const forms::Control& timer) const {
  for (const Count& c : counts_) {
    if (c.timer == &timer) return c.ticks;
  }
  return 0;
}

// Counted from the replay's start, not from the last tick, so delays do not add up: with a period
// of 100 ms, speed 2 and 3 ticks played, the next is due at 100 * 4 / 2 = 200 ms. The maximum
// keeps the file's order between timers: a tick written after another is never due before it. The
// speed is a divisor and must be above zero.
ReplayPace::Seconds ReplayPace::due(const forms::Control& timer, Seconds period) const {
  return std::max(last_, period * (static_cast<double>(ticksOf(timer) + 1) / speed_));
}

void ReplayPace::played(const forms::Control& timer, Seconds period) {
  // Must come before the count rises, since due reads the count and would otherwise give the
  // following tick's moment.
  last_ = due(timer, period);
  for (Count& c : counts_) {
    if (c.timer == &timer) {
      ++c.ticks;
      return;
    }
  }
  counts_.push_back({&timer, 1});
}

}  // namespace vornal::desktop
