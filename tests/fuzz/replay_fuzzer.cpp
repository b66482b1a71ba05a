// Plays each input twice, through the scenario runner and through the window's replay (its reader, its
// steps on a console's form, the actions performed, the contact lines carried out and the timers fired as
// desktop/session_replay.cpp does, without a window), and aborts where the two part: a line one refuses and
// the other carries out, or a different state of the console at the end. The replay passes over
// expectations and refuses what no operator does (set, draws, print, history) and a file without an open
// line, so those are the differences allowed.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/replay_file.h"
#include "model/console.h"
#include "model/profile.h"
#include "scenario/commands.h"
#include "scenario/line_reader.h"
#include "session/contact_line.h"
#include "session/operator_action.h"
#include "session/replay_steps.h"
#include "session/state_fields.h"
#include "tests/fuzz/fuzz_console.h"
#include "tools/script/control_expressions.h"
#include "tools/script/interpreter.h"

namespace {

using vornal::script::CommandRole;

[[noreturn]] void diverged(const std::string& what) {
  std::fprintf(stderr, "runner and replay part: %s\n", what.c_str());
  std::abort();
}

// N of a message "fuzz:N: ..."; 0 for one that names no line.
long lineOf(const std::string& message) {
  constexpr std::string_view kPrefix = "fuzz:";
  if (!message.starts_with(kPrefix)) return 0;
  long n = 0;
  for (std::size_t i = kPrefix.size(); i < message.size() && message[i] >= '0' && message[i] <= '9'; ++i)
    n = n * 10 + (message[i] - '0');
  return n;
}

// The role of line n's command as the runner reads the line; nothing for a line without one.
std::optional<CommandRole> roleAt(const std::string& text, long n) {
  std::istringstream in(text);
  std::string line;
  for (long number = 1; vornal::script::readLine(in, line) == vornal::script::LineRead::line; ++number) {
    if (number != n) continue;
    if (number == 1 && line.starts_with("\xef\xbb\xbf")) line.erase(0, 3);
    try {
      const vornal::script::ParsedLine parsed = vornal::script::parseLine(line);
      if (parsed.command) return parsed.command->role;
    } catch (const vornal::script::ScriptError&) {
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// Everything of the application a script can read: its windows, and of its console the caption, the focus,
// the surface, every state field and every control's properties, and the history.
std::string stateOf(vornal::Application& app) {
  std::string out = "windows " + app.windows() + "\n";
  if (!app.console) return out;
  vornal::Console& console = *app.console;
  const forms::Form& form = console.form;
  out += "caption " + form.caption + "\nfocus " + (form.focus() ? form.focus()->name : "") + "\n";
  for (const forms::SurfaceLine& l : form.surface.lines) {
    out += "line " + vornal::script::shortValueText(l.x1) + " " + vornal::script::shortValueText(l.y1) + " " +
           vornal::script::shortValueText(l.x2) + " " + vornal::script::shortValueText(l.y2) + " " +
           std::to_string(l.color) + "\n";
  }
  const auto read = [&](const std::string& what, auto reader) {
    try {
      out += what + " " + reader().shown() + "\n";
      return true;
    } catch (const vornal::script::ScriptError&) {
      return false;
    }
  };
  for (const std::string_view field : vornal::session::stateFieldNames()) {
    // The tables are the cache's; an array field is read entry by entry until its end.
    if (field == "coincidenceTable") continue;
    const std::string name(field);
    if (read(name, [&] { return vornal::session::readStateField(console, name); })) continue;
    for (int i = 0;
         read(name,
              [&] { return vornal::session::readStateField(console, name + "[" + std::to_string(i) + "]"); });
         ++i) {
    }
  }
  // The contacts to the bit, their past samples too: the next tick's samples are drawn from them.
  const auto bits = [](double v) { return std::to_string(std::bit_cast<std::uint64_t>(v)) + " "; };
  for (std::size_t i = 0; i < console.contacts.size(); ++i) {
    const std::optional<vornal::Contact>& c = console.contacts[i];
    out += "contact " + std::to_string(i + 1) + " ";
    if (!c) {
      out += "none\n";
      continue;
    }
    out += bits(c->rangeKm) + bits(c->bearingDeg) + bits(c->courseDeg) + bits(c->speedKnots) +
           (c->levelDb ? bits(*c->levelDb) : std::string("equation "));
    for (const double v : c->pastNoise)
      out += bits(v);
    for (const double v : c->pastSignal)
      out += bits(v);
    out += "\n";
  }
  for (const auto& control : form.controls()) {
    for (const std::string_view property : vornal::script::controlPropertyNames()) {
      if (property == "List[I]") continue;
      const std::string expression = control->name + "." + std::string(property);
      read(expression, [&] { return vornal::script::readControlExpression(form, expression); });
    }
  }
  out += "history " + std::to_string(app.history->rows()) + "\n";
  if (app.history->rows() > 0) {
    for (const std::uint8_t level : app.history->row(0))
      out += std::to_string(level) + " ";
  }
  return out;
}

// The replay's steps on a console opened from the selector as the replay opens it, up to line `until`
// (0: all). Returns the line whose step the console failed, 0 when none did.
long play(vornal::Application& app, const vornal::script::ReplayScript& script, long until) {
  using vornal::session::OperatorAction;
  forms::Control* label = app.selector.find(vornal::profileOf(script.configuration).selectorLabel);
  vornal::session::perform(app.selector,
                           vornal::session::resolved(app.selector, {OperatorAction::Kind::click, label}));
  if (!app.console) diverged("the replay's console did not open");
  forms::Form& form = app.console->form;
  const vornal::session::ReplaySteps steps = vornal::session::replaySteps(script, form);
  if (!steps.problem.empty()) diverged("the console refuses a step its reader took: " + steps.problem);
  const forms::Control* processing = app.console->controls.Timer2;
  for (const vornal::session::ReplayStep& step : steps.steps) {
    if (until > 0 && step.line >= until) break;
    try {
      if (!step.contact.empty()) vornal::session::runContactLine(app.console->contacts, step.contact);
      if (step.action) vornal::session::perform(form, vornal::session::resolved(form, *step.action));
      for (int i = 0; i < step.ticks; ++i) {
        // FormWindow::playTimer: the processing tick only while enabled, the others whenever bound.
        forms::Control& timer = *step.timer;
        if (&timer == processing && !timer.enabled) continue;
        if (timer.onTimer) timer.onTimer();
      }
    } catch (const std::exception&) {
      return step.line;
    }
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  vornal::script::ScriptRunner runner(fuzzing::keyReferences());
  runner.limitTimerEvents(fuzzing::kTimerEventsPerInput);
  runner.writesFiles = false;
  fuzzing::prepare(runner.application());
  std::istringstream in(text);
  std::ostringstream out, err;
  const vornal::script::Status status = vornal::script::runScript(runner, in, "fuzz", out, err);
  const bool ran = status == vornal::script::Status::ok || status == vornal::script::Status::unchecked;
  const long stopped = ran ? 0 : lineOf(err.str());
  const bool stoppedAtExpectation = stopped > 0 && roleAt(text, stopped) == CommandRole::expectation;

  std::istringstream replayIn(text);
  const vornal::script::TickCount ticks{0, fuzzing::kTimerEventsPerInput, fuzzing::kTimerEventsPerInput};
  const vornal::script::ReplayRead read = vornal::script::readReplayStream(replayIn, "fuzz", ticks);
  // The reader keeps the lines it plays, in the file's order, or names why it cannot play the file.
  if (read.script.has_value() == !read.problem.empty()) diverged("the reader both keeps and refuses");
  if (read.script) {
    long last = read.script->openLine;
    for (const vornal::script::ReplayLine& line : read.script->lines) {
      if (line.number <= last || line.number > read.script->lineCount || !line.parsed.command)
        diverged("the reader keeps line " + std::to_string(line.number) + " out of its order");
      last = line.number;
    }
  }
  if (!read.script) {
    const long refused = lineOf(read.problem);
    if (refused == 0) return 0;  // no open line
    if (roleAt(text, refused) == CommandRole::direct) return 0;
    if (stopped == refused) return 0;
    if (stoppedAtExpectation && stopped < refused) return 0;
    diverged("the replay refuses line " + std::to_string(refused) + " (" + read.problem + "), the runner " +
             (ran ? "runs the file" : "stops at " + err.str()));
  }
  if (!ran && !stoppedAtExpectation && err.str().find(": the console failed: ") == std::string::npos)
    diverged("the replay takes the file, the runner stops at " + err.str());

  // The runner stopped before the open line: its console never opened, the replay's opens first thing.
  if (stopped > 0 && stopped < read.script->openLine) return 0;
  vornal::RandomSource random(read.script->seed);
  vornal::Application app(random, &fuzzing::keyReferences());
  fuzzing::prepare(app);
  const long failed = play(app, *read.script, stopped);
  if (failed != 0) {
    if (failed != stopped) diverged("the replay's console fails at line " + std::to_string(failed));
    return 0;
  }
  if (stopped > 0 && !stoppedAtExpectation)
    diverged("the replay's console plays the line the runner's fails");
  const std::string runnerState = stateOf(runner.application());
  const std::string replayState = stateOf(app);
  if (runnerState != replayState) {
    std::size_t at = 0;
    while (at < runnerState.size() && at < replayState.size() && runnerState[at] == replayState[at])
      ++at;
    const std::size_t from =
        runnerState.rfind('\n', at) == std::string::npos ? 0 : runnerState.rfind('\n', at) + 1;
    diverged("different states; runner: " + runnerState.substr(from, 200) +
             "\nreplay: " + replayState.substr(from, 200));
  }
  return 0;
}
