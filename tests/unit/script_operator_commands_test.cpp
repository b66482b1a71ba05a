// Every operator's command of the command rows, taken from the rows: each of its lines plays the same in the
// runner and in the window's replay, reads back from the line the recorder writes for it to the same action,
// and a bad line is told in the same words by both.
#include <cstddef>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/application.h"
#include "model/console.h"
#include "model/random_source.h"
#include "scenario/commands.h"
#include "scenario/replay_lines.h"
#include "session/action_line.h"
#include "session/action_reader.h"
#include "session/replay_steps.h"
#include "session/session_recorder.h"
#include "tests/unit/case_names.h"
#include "tools/script/interpreter.h"

namespace vornal::session {
namespace {

// Lines of each operator's command, every form of it, on a conformal console. A command that a row adds
// and this table does not show fails OperatorCommand.HasLinesToPlay.
const std::map<std::string_view, std::vector<std::string>> kLines = {
    {"click", {"click Command8", "click Check3"}},
    {"clicked", {"clicked Check1", "clicked Command8"}},
    {"alt", {"alt S", "alt G"}},
    {"mousedown", {"mousedown Command8", "mousedown HScroll1 2", "mousedown form 6123.5 5200.25"}},
    {"mouseup", {"mouseup Command8"}},
    {"select", {"select Combo2 \"RC=0,2\"", "select Combo1 \"25\""}},
    {"scroll", {"scroll HScroll1 120"}},
    {"key", {"key HScroll1 down 37 2", "key HScroll1 up 39", "key HScroll1 down 17"}},
    {"focus", {"focus Check1", "focus Combo2"}},
};

// Ticks before and after, so that the line acts on a running console and what it changed shows in a tick.
std::string scenarioAround(const std::string& line) {
  // The line under test is the fourth of the script. The fixed seed gives both players the same
  // draws.
  return "seed 9\nopen conformal\ntick 3\n" + line + "\ntick 3\n";
}

// Names are picked by role from the command table itself, so a new row with the operatorAction
// role becomes a test case with no edit here.
std::vector<std::string_view> operatorCommands() {
  std::vector<std::string_view> names;
  for (const script::CommandSyntax& row : script::kCommandSyntax) {
    if (row.role == script::CommandRole::operatorAction) names.push_back(row.name);
  }
  return names;
}

// Plays content by the replay's path: read the script, open the console, turn the lines into
// steps, carry them out. Gives null with the reason in problem if reading or step building fails;
// on success problem is left untouched.
std::unique_ptr<Application> replayed(const std::string& content, std::string& problem,
                                      RandomSource& random) {
  const script::ReplayRead read = script::parseReplayScript("drill.vs", content);
  if (!read.script) {
    problem = read.problem;
    return nullptr;
  }
  // Seeded before the console is opened, so any draw made while opening comes from the script's
  // seed too. This replaces whatever seed the caller gave the source.
  random.seed(read.script->seed);
  auto app = std::make_unique<Application>(random);
  openConsole(*app, read.script->configuration);
  // Needs the open form, since the steps name its controls. A line can therefore pass the reading
  // above and still be refused here.
  const ReplaySteps steps = replaySteps(*read.script, app->console->form);
  if (!steps.problem.empty()) {
    problem = steps.problem;
    return nullptr;
  }
  // As FormWindow::act performs an action and playTimer runs a timer.
  for (const ReplayStep& step : steps.steps) {
    // The action comes before the ticks of the same step, as the line order in the script asks.
    if (step.action) perform(app->console->form, resolved(app->console->form, *step.action));
    for (int i = 0; i < step.ticks; ++i) {
      // The timer is touched only when there are ticks to run, so a step with an action alone
      // needs none. A timer without a handler is passed over.
      if (step.timer->onTimer) step.timer->onTimer();
    }
  }
  return app;
}

// The runner's printed output is left out, as no test here compares it.
struct Ran {
  script::Status status;
  std::string err;
};

// The runner belongs to the caller, who can look at its console after the script has ended. The
// file name is the one replayed uses, so the two reports can be compared.
Ran runnerRun(script::ScriptRunner& runner, const std::string& content) {
  std::istringstream in(content);
  std::ostringstream out, err;
  const script::Status status = script::runScript(runner, in, "drill.vs", out, err);
  return {status, err.str()};
}

class OperatorCommand : public testing::TestWithParam<std::string_view> {
 protected:
  const std::vector<std::string>& lines() const {
    // Static, because the function returns a reference and needs an empty list that outlives the
    // call for a command not in kLines.
    static const std::vector<std::string> none;
    const auto found = kLines.find(GetParam());
    return found == kLines.end() ? none : found->second;
  }
};

TEST_P(OperatorCommand, HasLinesToPlay) {
  // The other tests loop over the same list and would pass without playing anything if it were
  // empty; this check is what makes a missing command fail.
  EXPECT_FALSE(lines().empty()) << "no line of " << GetParam() << " in kLines";
  for (const std::string& line : lines()) {
    const script::ParsedLine parsed = script::parseLine(line);
    // Must stop the test, as the next line reads through command.
    ASSERT_TRUE(parsed.command) << line;
    // Catches a line filed under another command's key.
    EXPECT_EQ(parsed.command->name, GetParam()) << line;
  }
}

TEST_P(OperatorCommand, PlaysTheSameInTheRunnerAndInTheWindowsReplay) {
  for (const std::string& line : lines()) {
    const std::string content = scenarioAround(line);
    // A runner for each line, so what one line changes cannot hide or cause a difference in the
    // next.
    script::ScriptRunner runner;
    const Ran ran = runnerRun(runner, content);
    ASSERT_EQ(ran.status, script::Status::ok) << line << ": " << ran.err;
    std::string problem;
    // Declared before app, so it is destroyed after the application built on it.
    RandomSource random(1);
    const std::unique_ptr<Application> app = replayed(content, problem, random);
    ASSERT_TRUE(app) << line << ": " << problem;
    // Compares the closing state that expectations draws from each console, not only the control
    // the line acted on.
    EXPECT_EQ(expectations(*app->console), expectations(*runner.application().console)) << line;
  }
}

TEST_P(OperatorCommand, ReadsBackFromTheLineTheRecorderWrites) {
  for (const std::string& line : lines()) {
    RandomSource random(1);
    Application app(random);
    openConsole(app, ArrayConfiguration::conformal);
    forms::Form& form = app.console->form;
    // The second reading gets a state of its own, so nothing kept from the first can help it.
    ReadingState state;
    // This action goes through resolved but the one read back does not: the written line must by
    // itself carry what resolving settled.
    const OperatorAction action =
        resolved(form, readAction(form, script::parseLine(line), state, Voice::replay));
    const std::string written = scenarioLine(action);
    ReadingState again;
    const OperatorAction back = readAction(form, script::parseLine(written), again, Voice::replay);
    EXPECT_EQ(back.kind, action.kind) << line << " -> " << written;
    EXPECT_EQ(back.control, action.control) << line << " -> " << written;
    EXPECT_EQ(back.value, action.value) << line << " -> " << written;
    EXPECT_EQ(back.shift, action.shift) << line << " -> " << written;
    EXPECT_EQ(back.mouse.x, action.mouse.x) << line << " -> " << written;
    EXPECT_EQ(back.mouse.y, action.mouse.y) << line << " -> " << written;
    EXPECT_EQ(back.mouse.shift, action.mouse.shift) << line << " -> " << written;
    // Writing the action read back gives the same text, so a further round changes nothing.
    EXPECT_EQ(scenarioLine(back), written);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, OperatorCommand, testing::ValuesIn(operatorCommands()),
                         testing_support::PrintedName());

// A bad operator's line: the runner's message after "drill.vs:2: " is the replay's after the line's echo.
struct BadLine {
  const char* name;
  std::string line;
};

void PrintTo(const BadLine& c, std::ostream* os) {
  *os << c.name;
}

class BadOperatorLine : public testing::TestWithParam<BadLine> {};

TEST_P(BadOperatorLine, IsToldInTheSameWordsByTheRunnerAndTheReplay) {
  const std::string content = "open conformal\n" + GetParam().line + "\n";
  script::ScriptRunner runner;
  const Ran ran = runnerRun(runner, content);
  ASSERT_EQ(ran.status, script::Status::unreadable) << ran.err;
  const std::string runnerPrefix = "drill.vs:2: ";
  // rfind from position 0 finds the prefix only at the very start, so this is a "starts with"
  // check. It also guarantees that the substr below stays within the text.
  ASSERT_EQ(ran.err.rfind(runnerPrefix, 0), 0u) << ran.err;
  // Cuts the prefix off the front and the line end off the back, since the replay's problem has no
  // line end.
  const std::string runnerSays =
      ran.err.substr(runnerPrefix.size(), ran.err.size() - runnerPrefix.size() - 1);

  std::string problem;
  RandomSource random(1);
  EXPECT_FALSE(replayed(content, problem, random));
  // For "alt s" the replay must say "drill.vs:2: alt s: " and then exactly the runner's words.
  EXPECT_EQ(problem, "drill.vs:2: " + GetParam().line + ": " + runnerSays);
}

// Several rows stand just past a limit: key code 256 after 255, shift state 8 after 7 (Shift 1,
// Ctrl 2 and Alt 4 together), and 2147483648 after the largest 32-bit whole number.
const BadLine kBadLines[] = {
    {"a small letter for Alt", "alt s"},
    {"two letters for Alt", "alt SG"},
    {"a key neither down nor up", "key HScroll1 sideways 39"},
    {"a key code past 255", "key HScroll1 down 256"},
    {"a key's shift state past Alt", "key HScroll1 up 39 8"},
    {"a press's shift state past Alt", "mousedown HScroll1 9"},
    {"a press with two shift states", "mousedown HScroll1 1 2"},
    {"a press on the surface without Y", "mousedown form 100"},
    {"a press on the surface at no number", "mousedown form x 100"},
    {"a scroll position past the whole numbers", "scroll HScroll1 2147483648"},
    {"a control's name in quotes", "focus \"Check1\""},
};

INSTANTIATE_TEST_SUITE_P(Lines, BadOperatorLine, testing::ValuesIn(kBadLines),
                         testing_support::PrintedName());

// The contact lines the window's replay now plays are refused as the runner refuses them, word for word.
const BadLine kBadContactLines[] = {
    {"a contact moved that is not in the water", "contact set 1 range 3"},
    {"a contact removed that is not in the water", "contact remove 2"},
    {"a contact number past the eighth", "contact add 9 range 3 bearing 10 course 0 speed 5"},
    {"a contact placed without its speed", "contact add 1 range 3 bearing 10 course 0"},
    {"a contact at a negative speed", "contact add 1 range 3 bearing 10 course 0 speed -1"},
    {"a contact value given twice", "contact add 1 range 3 range 4 bearing 10 course 0 speed 5"},
    {"a contact word it has not", "contact add 1 depth 3 bearing 10 course 0 speed 5"},
    {"a contact value without its word", "contact add 1 range"},
    {"a contact verb it has not", "contact move 1 range 3"},
};

// Uses the same test as the operator's lines. No contact is placed first, so "set 1" and "remove
// 2" meet an empty water.
INSTANTIATE_TEST_SUITE_P(ContactLines, BadOperatorLine, testing::ValuesIn(kBadContactLines),
                         testing_support::PrintedName());

}  // namespace
}  // namespace vornal::session
