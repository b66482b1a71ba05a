#include "desktop/replay_script.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>

#include "forms/operations.h"
#include "scenario/characters.h"
#include "scenario/values.h"

namespace vornal::desktop {
namespace {

using script::Args;
using script::bareWord;
using script::CommandRole;
using script::requireWhole;
using script::ScriptError;

// A recording of the longest session the runner plays without raising its limit is a few megabytes.
constexpr std::streamoff kLargestFile = std::streamoff{256} << 20;

// A line's count of ticks, 1 when it writes none.
int tickCount(Args args, std::string_view command) {
  if (args.empty()) return 1;
  return static_cast<int>(requireWhole(bareWord(args[0], "a count"), command, 0, INT_MAX));
}

using Kinds = std::initializer_list<forms::ControlKind>;
constexpr Kinds kClickable = {forms::ControlKind::commandButton, forms::ControlKind::checkBox,
                              forms::ControlKind::label};
constexpr Kinds kFocusable = {forms::ControlKind::commandButton, forms::ControlKind::checkBox,
                              forms::ControlKind::comboBox, forms::ControlKind::hScrollBar};

forms::Control& controlOf(forms::Form& form, const script::Token& name, std::string_view command, Kinds kinds) {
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
    return {Kind::accessKey, nullptr, letter[0]};
  }
  if (name == "mousedown") {
    forms::MouseEvent mouse;
    if (!args[0].quoted && args[0].text == "form") {
      if (args.size() != 3) throw ScriptError("usage: mousedown form X Y");
      mouse.x = script::requireNumber(bareWord(args[1], "X"), "mousedown form X");
      mouse.y = script::requireNumber(bareWord(args[2], "Y"), "mousedown form Y");
      return {Kind::formMouseDown, nullptr, 0, 0, mouse};
    }
    if (args.size() > 2) throw ScriptError("usage: mousedown NAME [SHIFT] or mousedown form X Y");
    forms::Control& control =
        controlOf(form, args[0], name, {forms::ControlKind::commandButton, forms::ControlKind::hScrollBar});
    mouse.shift = args.size() == 2 ? shiftState(args[1]) : (ctrlHeld ? forms::kShiftCtrl : 0);
    return {Kind::mouseDown, &control, 0, 0, mouse};
  }
  if (name == "mouseup") return {Kind::mouseUp, &controlOf(form, args[0], name, {forms::ControlKind::commandButton})};
  if (name == "select") {
    forms::Control& list = controlOf(form, args[0], name, {forms::ControlKind::comboBox});
    const int index = forms::findEntry(list, args[1].text);
    if (index < 0) throw ScriptError(list.name + " has no entry " + script::echoText(args[1].text));
    return {Kind::select, &list, index};
  }
  if (name == "scroll") {
    forms::Control& bar = controlOf(form, args[0], name, {forms::ControlKind::hScrollBar});
    return {Kind::scroll, &bar, static_cast<int>(requireWhole(bareWord(args[1], "a position"), name, INT_MIN, INT_MAX))};
  }
  if (name == "key") {
    forms::Control& control = controlOf(form, args[0], name, kFocusable);
    const std::string_view direction = bareWord(args[1], "down or up");
    const int code = static_cast<int>(requireWhole(bareWord(args[2], "a key code"), "key code", 0, 255));
    const bool down = direction == "down";
    if (!down && direction != "up")
      throw ScriptError("key " + control.name + ": " + script::echoWord(direction) + " is neither down nor up");
    if (code == forms::kKeyCtrl) ctrlHeld = down;
    const int shift = args.size() == 4 ? shiftState(args[3]) : (ctrlHeld ? forms::kShiftCtrl : 0);
    return {down ? Kind::keyDown : Kind::keyUp, &control, code, shift};
  }
  // focus: the last operator's command of the rows.
  return {Kind::focus, &controlOf(form, args[0], name, kFocusable)};
}

}  // namespace

std::string replayProblem(const std::string& path, long line, const std::string& text, const std::string& why) {
  return script::escapedText(path) + ":" + std::to_string(line) + ": " + script::escapedText(text) + ": " + why;
}

ReplayRead readReplayScript(const std::string& path) {
  const std::string name = script::escapedText(path);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {std::nullopt, name + ": " + std::strerror(errno)};
  if (!S_ISREG(status.st_mode)) return {std::nullopt, name + ": not a regular file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be opened: " + std::strerror(errno)};
  if (status.st_size > kLargestFile) return {std::nullopt, name + ": larger than 256 MiB; not a session"};
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) return {std::nullopt, name + ": cannot be read to its end"};
  return parseReplayScript(path, content.str());
}

ReplayRead parseReplayScript(const std::string& path, const std::string& content) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  ReplayScript script;
  script.path = path;
  bool opened = false;
  std::size_t from = 0;
  for (long number = 1; from < content.size(); ++number) {
    const std::size_t end = std::min(content.find('\n', from), content.size());
    std::string text = content.substr(from, end - from);
    from = end + 1;
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    script.lineCount = number;
    const auto refuse = [&](const std::string& why) {
      std::string shown = text;
      if (shown.ends_with('\r')) shown.pop_back();
      return ReplayRead{std::nullopt, replayProblem(path, number, shown, why)};
    };
    try {
      script::ParsedLine parsed = script::parseLine(text);
      if (!parsed.command) continue;
      const script::CommandSyntax& command = *parsed.command;
      switch (command.role) {
        case CommandRole::expectation:
        case CommandRole::tickLimit:
          continue;
        case CommandRole::direct:
          return refuse("the window plays an operator's session, and " + std::string(command.name) +
                        " is not an operator's: only seed, open, tick, clock, minute, the operator's actions, "
                        "expect and maxticks");
        case CommandRole::seed:
          if (opened) return refuse("seed comes before open");
          script.seed = static_cast<std::uint64_t>(
              requireWhole(bareWord(parsed.args()[0], "a seed"), "seed", 0, LLONG_MAX));
          continue;
        case CommandRole::open: {
          if (opened) return refuse("a replay opens one console");
          const std::string_view configuration = bareWord(parsed.args()[0], "a configuration");
          const std::optional<ArrayConfiguration> named = configurationNamed(configuration);
          if (!named)
            return refuse("unknown configuration (" + script::configurationNames(", ", " or ") + ")");
          script.configuration = *named;
          script.openLine = number;
          opened = true;
          continue;
        }
        case CommandRole::timer:
          tickCount(parsed.args(), command.name);
          [[fallthrough]];
        case CommandRole::operatorAction:
          if (!opened) return refuse("comes before open: no console is open yet");
          script.lines.push_back({number, text, std::move(parsed)});
          continue;
      }
    } catch (const ScriptError& e) {
      return refuse(e.message());
    }
  }
  if (!opened) {
    return {std::nullopt, script::escapedText(path) + ": no open line: the file names no console to replay (open " +
                              script::configurationNames("|", "|") + ")"};
  }
  return {std::move(script), {}};
}

ReplaySteps replaySteps(const ReplayScript& script, forms::Form& form) {
  ReplaySteps out;
  bool ctrlHeld = false;
  for (const ReplayLine& line : script.lines) {
    try {
      ReplayStep step{line.number, std::nullopt, nullptr, 0};
      const script::CommandSyntax& command = *line.parsed.command;
      if (command.role == CommandRole::timer) {
        step.timer = form.find(command.timer);
        if (!step.timer || step.timer->kind != forms::ControlKind::timer)
          throw ScriptError("the console has no timer " + std::string(command.timer));
        step.ticks = tickCount(line.parsed.args(), command.name);
      } else {
        step.action = actionOf(form, line.parsed, ctrlHeld);
      }
      out.steps.push_back(step);
    } catch (const ScriptError& e) {
      std::string shown = line.text;
      if (shown.ends_with('\r')) shown.pop_back();
      return {{}, replayProblem(script.path, line.number, shown, e.message())};
    }
  }
  return out;
}

}  // namespace vornal::desktop
