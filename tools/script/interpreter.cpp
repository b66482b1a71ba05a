/*
 * Plays scenario lines against a headless application. runScript reads a stream line by line and
 * hands each line to ScriptRunner::run, which parses it, gathers the runner's members in a Session
 * and lets carryOut pick the code for its command. A command that cannot be carried out throws, an
 * unmet expectation comes back as text, and run turns either into a LineResult. State lives on in
 * the runner between lines, so order counts: seed and history size come before open, and whatever
 * goes through requireConsole comes after it.
 */
#include "tools/script/interpreter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <istream>
#include <optional>
#include <ostream>
#include <span>

#include "app/history_view.h"
#include "files/replace_file.h"
#include "forms/operations.h"
#include "history/history_png.h"
#include "model/array_configuration.h"
#include "model/profile.h"
#include "scenario/characters.h"
#include "scenario/commands.h"
#include "scenario/lexer.h"
#include "scenario/recording_header.h"
#include "scenario/values.h"
#include "session/action_reader.h"
#include "session/contact_line.h"
#include "session/state_fields.h"
#include "tools/script/contact_commands.h"
#include "tools/script/control_expressions.h"

namespace vornal::script {
namespace {

using session::readStateField;
using session::writeStateField;

using forms::Control;
using forms::ControlKind;

// What a command may touch while one line runs. Apart from the writesFiles copy it holds only
// references to the runner's members and the caller's stream, so changes outlast the line although
// the Session itself does not.
struct Session {
  RandomSource& random;
  Application& app;
  std::ostream& out;
  TickCount& ticks;
  const std::function<void(const TimerProgress&)>& progress;
  // Whether a `key ... down 17` has had no `key ... up 17` yet: every key event then carries Ctrl in its
  // shift state, as a real keyboard's does.
  session::ReadingState& reading;
  bool writesFiles;
};

// A failed expectation's message; nothing when the command did what it says.
using Outcome = std::optional<std::string>;

// The console pointer is null until open succeeds; going through here turns a command given too
// early into a ScriptError instead of a null dereference.
Console& requireConsole(Session& s) {
  if (!s.app.console)
    throw ScriptError("no console is open yet (open " + configurationNames(", ", " or ") + " first)");
  return *s.app.console;
}

// Calls the timer's handler n times in a row, without waiting for real time. The progress callback
// gets done = 0 before the first tick and then 1 to n, so its last regular call has done == total.
void runTimer(Session& s, Args args, std::string_view command, std::string_view timerName) {
  Console& console = requireConsole(s);
  const int n = tickCount(args, command);
  Control& timer = requireControl(console.form, timerName);
  if (timer.kind != ControlKind::timer) throw ScriptError(timer.name + " is not a timer");
  // The whole command is counted before the loop: if this raises, not one of its ticks has run.
  countTicks(s.ticks, n, command, "--max-ticks N");
  const auto total = static_cast<std::uint64_t>(n);
  TimerProgress progress{command, 0, total};
  if (s.progress) s.progress(progress);
  try {
    for (progress.done = 1; progress.done <= total; ++progress.done) {
      // A timer without a handler still goes through its ticks, counted and reported as usual.
      if (timer.onTimer) timer.onTimer();
      if (s.progress) s.progress(progress);
    }
  } catch (...) {
    // The report of a command cut short by the console's failure still ends.
    if (s.progress) s.progress({command, total, total});
    throw;
  }
}

// Checks each value before any is handed on, so one bad draw in a line leaves the random source as
// it was.
std::vector<double> draws(Args args) {
  std::vector<double> values;
  for (const Token& t : args) {
    const double v = requireNumber(bareWord(t, "a draw"), "draws");
    // Written as a negated range so that a NaN, for which both comparisons are false, is refused
    // too. 0 is accepted and 1 is not.
    if (!(v >= 0 && v < 1)) throw ScriptError("draws: " + echoWord(t.text) + " is outside [0, 1)");
    values.push_back(v);
  }
  return values;
}

// The console check stands in for one on the history: the dereference relies on the application
// having a history whenever it has a console.
const history::BeamHistory& requireHistory(Session& s) {
  requireConsole(s);
  return *s.app.history;
}

// history[R][C]: the level display beam C showed R ticks before the newest row, as the history holds it.
Value historyLevel(Session& s, std::string_view expr) {
  const IndexedName entry = splitIndices(expr);
  if (entry.name != "history" || entry.indices.size() != 2)
    throw ScriptError("write history[R][C]: R ticks back from the newest row, C a display beam 0..288");
  const history::BeamHistory& h = requireHistory(s);
  // With no rows there is no valid R at all, so this case gets its own message before checkIndex
  // is asked about an empty range.
  if (h.rows() == 0) throw ScriptError("history[R][C]: no tick has run yet, so no row is stored");
  const std::size_t back = checkIndex(entry.indices[0], h.rows(), "history row");
  const std::size_t beam = checkIndex(entry.indices[1], history::kHistoryBeams, "history beam");
  return plainValue(shortValueText(history::levelOfCode(h.row(back)[beam])));
}

// Tests the special forms first and falls through to NAME.PROPERTY on the console's form, so a new
// form must be placed before that last step. Commands that need no console, such as print windows
// or print of a selector control, work before open, because requireConsole is called only in the
// branches that use it.
Value evaluate(Session& s, std::string_view expr) {
  constexpr std::string_view kState = "state.";
  constexpr std::string_view kSurface = "surface";
  constexpr std::string_view kHistory = "history";
  if (expr == "history.rows") return plainValue(std::to_string(requireHistory(s).rows()));
  // The size test keeps the index within the text: a bare "history" is as long as the prefix and
  // has no character after it to look at.
  if (expr.starts_with(kHistory) && expr.size() > kHistory.size() && expr[kHistory.size()] == '[')
    return historyLevel(s, expr);
  if (expr == "windows") return plainValue(s.app.windows());
  if (expr == "contacts" || expr.starts_with("contact[")) return *contactValue(requireConsole(s), expr);
  if (expr == "focus") {
    const Control* focus = requireConsole(s).form.focus();
    // With no control focused the value is an empty text, not an error, so a scenario can print
    // it.
    return plainValue(focus ? focus->name : "");
  }
  if (expr == "form.Caption") return textValue(requireConsole(s).form.caption);
  if (expr.starts_with("form."))
    throw ScriptError("the window shows only form.Caption, not " + echoWord(expr));
  if (expr.starts_with(kState)) return readStateField(requireConsole(s), expr.substr(kState.size()));
  if (expr == "surface.count") return plainValue(std::to_string(requireConsole(s).form.surface.lines.size()));
  if (expr.starts_with(kSurface) && expr.size() > kSurface.size() && expr[kSurface.size()] == '[') {
    const IndexedName line = splitIndices(expr);
    const auto& lines = requireConsole(s).form.surface.lines;
    if (line.name != kSurface || line.indices.size() != 1) throw ScriptError("write surface[I], I from 0");
    const forms::SurfaceLine& l = lines[checkIndex(line.indices[0], lines.size(), "surface")];
    return plainValue(shortValueText(l.x1) + " " + shortValueText(l.y1) + " " + shortValueText(l.x2) + " " +
                      shortValueText(l.y2) + " " + colorText(l.color));
  }
  // Controls of the selector are written with its form's name in front. If that name is Form1,
  // Form1.A.Caption loses "Form1." and A.Caption is looked up on the selector; without the prefix
  // the name is looked up on the console's form.
  const std::string selectorPrefix = s.app.selector.name + ".";
  if (expr.starts_with(selectorPrefix))
    return readControlExpression(s.app.selector, expr.substr(selectorPrefix.size()));
  if (expr.find('.') == std::string_view::npos) {
    throw ScriptError(
        "cannot read " + echoWord(expr) +
        " (an expression is NAME.PROPERTY, state.FIELD, focus, windows, surface.count, surface[I], "
        "history.rows, history[R][C], contacts or contact[N].FIELD)");
  }
  return readControlExpression(requireConsole(s).form, expr);
}

// Numbers compare as numbers (within the tolerance) when both sides are numbers; a quoted text is matched
// only by a quoted text; a bare value (a name list, a colour) by the same text, quoted or not.
bool matches(const Value& got, const Token& want, std::optional<double> tolerance) {
  // Want 2.6 against got 2.5 passes with a tolerance of 0.25, as the difference is about 0.1, and
  // fails without one. If either side is not a number, the tolerance plays no part and the texts
  // must be equal.
  if (!got.quoted && !want.quoted) {
    const std::optional<double> g = parseNumber(got.text);
    const std::optional<double> w = parseNumber(want.text);
    if (g && w) return tolerance ? std::fabs(*g - *w) <= *tolerance : *g == *w;
  }
  if (got.quoted && !want.quoted) return false;
  return got.text == want.text;
}

Outcome maxTicksCommand(Session& s, Args args) {
  setTickLimit(s.ticks, args);
  return {};
}

// Refused once a console exists, so that the draws of a running console come from one unbroken
// sequence.
Outcome seedCommand(Session& s, Args args) {
  if (s.app.console)
    throw ScriptError("seed comes before open: the source is never reseeded while a console runs");
  // The range 0 to LLONG_MAX leaves out negative numbers, so the cast to unsigned keeps the value.
  s.random.seed(static_cast<std::uint64_t>(requireWhole(bareWord(args[0], "a seed"), "seed", 0, LLONG_MAX)));
  return {};
}

// Either ends a cycle, starts one or queues values. A quoted first word is treated as an empty
// keyword, so "off" in quotes is not taken for the command off but goes on to draws as a value.
Outcome drawsCommand(Session& s, Args args) {
  const std::string_view first = args[0].quoted ? std::string_view{} : std::string_view{args[0].text};
  if (first == "off") {
    if (args.size() != 1) throw ScriptError("usage: draws off");
    s.random.stopCycle();
  } else if (first == "cycle") {
    if (args.size() < 2) throw ScriptError("usage: draws cycle V...");
    s.random.cycle(draws(args.subspan(1)));
  } else {
    s.random.queue(draws(args));
  }
  return {};
}

// Opens the console the way an operator does, by a click on the selector's label for that
// configuration, so the application's own click handling creates it.
Outcome openCommand(Session& s, Args args) {
  const std::string_view name = bareWord(args[0], "a configuration");
  const std::optional<ArrayConfiguration> configuration = configurationNamed(name);
  if (!configuration) {
    throw ScriptError("unknown configuration " + echoWord(name) + " (" + configurationNames(", ", " or ") +
                      ")");
  }
  if (s.app.console || !s.app.selectorOpen) throw ScriptError("a console is already open (one per run)");
  Control& label = requireControl(s.app.selector, profileOf(*configuration).selectorLabel);
  forms::operatorClick(s.app.selector, label);
  // The click gives no result to look at here; whether a console now exists is the only test of
  // success.
  if (!s.app.console) throw ScriptError("the console did not open");
  return {};
}

Outcome setCommand(Session& s, Args args) {
  constexpr std::string_view kState = "state.";
  const std::string_view target = bareWord(args[0], "the field");
  if (!target.starts_with(kState))
    throw ScriptError("set puts values into state.FIELD only, not " + echoWord(target));
  writeStateField(requireConsole(s), target.substr(kState.size()), args[1]);
  return {};
}

// size only stores a number for the console to be made with, hence before open; save needs a
// console and at least one stored row.
Outcome historyCommand(Session& s, Args args) {
  const std::string_view what = bareWord(args[0], "size or save");
  if (what == "size") {
    if (s.app.console) throw ScriptError("history size comes before open: the ring is made with the console");
    s.app.historyCapacity = static_cast<std::size_t>(
        requireWhole(bareWord(args[1], "a row count"), "history size", 1, history::kProgramCapacity));
    return {};
  }
  if (what == "save") {
    const history::BeamHistory& h = requireHistory(s);
    if (h.rows() == 0) throw ScriptError("history save: no tick has run yet, so there is no row to save");
    // Drawn before writesFiles is looked at, so a run that writes no files still exercises the
    // picture code.
    const std::string picture = history::historyPng(h, historyPictureTexts(*s.app.console, h, 1));
    if (!s.writesFiles) return {};
    // An empty string means the file was written; otherwise the text says what went wrong.
    const std::string problem = files::replaceRegularFile(args[1].text, picture);
    if (!problem.empty()) throw ScriptError("history save: " + problem);
    return {};
  }
  throw ScriptError("history " + echoWord(what) + ": write history size N or history save FILE.png");
}

Outcome contactCommand(Session& s, Args args) {
  session::runContactLine(requireConsole(s).contacts, args);
  return {};
}

// Each value is worked out before its line is written. If the third expression fails, the first
// two lines are already out and nothing of the third is.
Outcome printCommand(Session& s, Args args) {
  for (const Token& expr : args) {
    const Value value = evaluate(s, bareWord(expr, "an expression"));
    s.out << expr.text << " = " << value.shown() << '\n';
  }
  return {};
}

// A mismatch is returned as text and ends as Status::failed, while a badly written expectation
// throws and ends as Status::unreadable. The tolerance is checked first, so a wrong one is
// reported before the expression is evaluated.
Outcome expectCommand(Session& s, Args args) {
  const std::string_view expr = bareWord(args[0], "an expression");
  const Token& want = args[1];
  std::optional<double> tolerance;
  if (args.size() == 3) {
    const std::string_view tol = bareWord(args[2], "a tolerance");
    if (!tol.starts_with('~'))
      throw ScriptError("expect: the third word must be a tolerance ~TOL, not " + echoWord(tol));
    // Drops the leading ~, so ~0.5 is read as 0.5.
    tolerance = requireNumber(tol.substr(1), "tolerance");
    if (*tolerance < 0) throw ScriptError("tolerance: " + echoWord(tol) + " is negative");
  }
  const Value got = evaluate(s, expr);
  if (matches(got, want, tolerance)) return {};
  // Both values from the same character on, so that a long text shows where it differs.
  const std::size_t from = echoStartAround(want.text, got.text);
  return "expected " + echoWord(expr) + " = " + echoPart(want.text, want.quoted, from) + ", got " +
         echoPart(got.text, got.quoted, from);
}

// What carries out each command, in the order of its syntax row.
struct Handler {
  // Used only by the compile-time check below; at run time a handler is found by its position.
  std::string_view name;
  Outcome (*run)(Session&, Args);
};

// The timers' and the operator's commands are carried out from their rows: a timer command runs its row's
// timer, an operator's command is read by session/action_reader.h and performed on the console's form.
constexpr bool handledHere(const CommandSyntax& command) {
  return command.role != CommandRole::timer && command.role != CommandRole::operatorAction;
}

constexpr Handler kHandlers[] = {
    {"seed", seedCommand},     {"draws", drawsCommand},       {"open", openCommand},
    {"set", setCommand},       {"history", historyCommand},   {"print", printCommand},
    {"expect", expectCommand}, {"maxticks", maxTicksCommand}, {"contact", contactCommand},
};

// Walks the command rows and the handlers side by side, passing over rows that carryOut serves
// itself. It fails on a name out of order, on a row without a handler (next has reached the end,
// tested before indexing) and on a handler left over after the last row.
constexpr bool handlersFollowTheRows() {
  std::size_t next = 0;
  for (const CommandSyntax& command : kCommandSyntax) {
    if (!handledHere(command)) continue;
    if (next == std::size(kHandlers) || kHandlers[next].name != command.name) return false;
    ++next;
  }
  return next == std::size(kHandlers);
}
static_assert(handlersFollowTheRows(),
              "one handler for each command row but the timers' and the operator's, "
              "in the rows' order");
// These two tie constants to help texts that spell out their values: changing a constant stops the
// build until the row's text is changed along with it.
static_assert(kDefaultTickLimit == 100000, "the maxticks row names the default limit");
static_assert(history::kProgramCapacity == 252000, "the history row names the default size");

Outcome carryOut(Session& s, const ParsedLine& line) {
  const CommandSyntax& command = *line.command;
  if (command.role == CommandRole::timer) {
    runTimer(s, line.args(), command.name, command.timer);
    return {};
  }
  if (command.role == CommandRole::operatorAction) {
    forms::Form& form = requireConsole(s).form;
    session::perform(form, session::readAction(form, line, s.reading, session::Voice::runner));
    return {};
  }
  // Counts the handled rows ahead of this one to get its place in kHandlers. For set, the rows
  // seed, draws and open come before it, giving 3, which is setCommand. Rows are compared by
  // address, so line.command has to point into kCommandSyntax itself, not to a copy.
  std::size_t handler = 0;
  for (const CommandSyntax& row : kCommandSyntax) {
    if (&row == &command) break;
    if (handledHere(row)) ++handler;
  }
  return kHandlers[handler].run(s, line.args());
}

}  // namespace

// Turns every outcome of a line into a status, so ScriptError and other standard exceptions do not
// reach the caller. TickLimitError has its own handler ahead of ScriptError to keep its separate
// exit status, and std::exception comes last for whatever the console's code throws.
LineResult ScriptRunner::run(std::string_view line, std::ostream& out) {
  try {
    const ParsedLine parsed = parseLine(line);
    // A line without a command, such as a blank one or a comment, counts as ok.
    if (!parsed.command) return {};
    Session session{random_, app_, out, ticks_, progress, reading_, writesFiles};
    if (Outcome failure = carryOut(session, parsed)) return {Status::failed, std::move(*failure)};
    return {};
  } catch (const TickLimitError& e) {
    return {Status::overTickLimit, e.message()};
  } catch (const ScriptError& e) {
    return {Status::unreadable, e.message()};
  } catch (const std::exception& e) {
    // The console's own code refused the action; the line cannot be carried out.
    return {Status::unreadable, std::string("the console failed: ") + e.what()};
  }
}

// Stops at the first line that is not ok and returns its status. The two verdicts on the file as a
// whole, no command and a recording cut short, are reached only when every line has passed.
Status runScript(ScriptRunner& runner, std::istream& in, std::string_view fileName, std::ostream& out,
                 std::ostream& err) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  const std::string name = escapedText(fileName);
  std::string line;
  bool commandSeen = false;
  RecordingEnd ending;
  for (long number = 1;; ++number) {
    const LineRead read = readLine(in, line);
    if (read == LineRead::end) break;
    if (read == LineRead::failed) {
      err << name << ": cannot read the file to its end\n";
      return Status::notAScenario;
    }
    if (read == LineRead::tooLong) {
      // Flushed before the error is written, so that where both streams go to one place the
      // message follows the output of the lines before it.
      out.flush();
      err << name << ':' << number << ": " << lineTooLong() << '\n';
      return Status::unreadable;
    }
    // Removed before the line is run, because splitLine refuses a byte-order mark; on any later
    // line it stays and is refused.
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    LineResult result = runner.run(line, out);
    // The stream is checked after each good line, so a full disk or closed pipe ends the run at
    // that line instead of passing as ok.
    if (result.status == Status::ok && !out) result = {Status::unreadable, "cannot write the output"};
    if (result.status == Status::ok) {
      // Split again to learn two things run does not return: whether the line held any word, and
      // whether it begins with an unquoted expect, which the check for a recording's closing
      // expectations needs.
      const std::vector<Token> words = splitLine(line);
      commandSeen = commandSeen || !words.empty();
      ending.line(number, line, !words.empty() && !words[0].quoted && words[0].text == "expect");
      continue;
    }
    out.flush();
    err << name << ':' << number << ": " << result.message << '\n';
    return result.status;
  }
  if (!commandSeen) {
    err << name << ": no command in the file (only blank lines and comments), so nothing was checked\n";
    return Status::notAScenario;
  }
  if (ending.cutShort()) {
    err << name << ": a recording without its closing expectations: it was cut short (the program killed, "
        << "or its disk full); every line played, its state not checked to the end\n";
    return Status::unchecked;
  }
  return Status::ok;
}

// Built from the same rows that carryOut uses, which keeps the help in step with the language.
// Slots with an empty usage are unused and skipped; the usage is an owned string because it is
// expanded here, while the meaning stays a view of the row's text.
std::vector<CommandHelp> commandHelp() {
  std::vector<CommandHelp> help;
  for (const CommandSyntax& command : kCommandSyntax) {
    CommandHelp entry{command.name, {}};
    for (const CommandForm& form : command.forms) {
      if (!form.usage.empty()) entry.forms.push_back({expandedUsage(form.usage), form.meaning});
    }
    help.push_back(std::move(entry));
  }
  return help;
}

}  // namespace vornal::script
