// The scenario runner: plays an operator's session, line by line, against a headless application.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "model/random_source.h"
#include "scenario/line_reader.h"
#include "scenario/tick_limit.h"
#include "session/action_reader.h"

namespace vornal::script {

// Also the program's exit status. notAScenario: a path that is a directory, cannot be opened or read, or
// holds no command; overTickLimit: a line that would run more timer ticks than the file's limit.
enum class Status { ok = 0, failed = 1, unreadable = 2, notAScenario = 3, overTickLimit = 4, unchecked = 5 };

// How far a timer command has gone, for a progress report.
struct TimerProgress {
  std::string_view command;  // tick, clock or minute
  std::uint64_t done = 0, total = 0;
};

struct LineResult {
  Status status = Status::ok;
  std::string message;  // a failed expectation or what is wrong with the line, without FILE:LINE:
};

// One session: the random source (seed 1 unless the script seeds it) and the application with its
// selector and, after open, its console.
class ScriptRunner {
 public:
  ScriptRunner() = default;
  // With the windows' key references made once, for a caller that makes many runners.
  explicit ScriptRunner(const KeyReferences& keys) : app_{random_, &keys} {}
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line; print writes to out.
  LineResult run(std::string_view line, std::ostream& out);

  Application& application() { return app_; }

  // The session's limit of timer ticks; a line that would go beyond it is refused with
  // Status::overTickLimit. The script's maxticks N sets it again.
  void setTickLimit(std::uint64_t ticks) { ticks_.limit = ticks; }

  // A limit the script can lower but never raise (a maxticks line above it is refused): --max-ticks, and the
  // fuzzer's bound, so that no input runs for long.
  void limitTimerEvents(std::uint64_t events) { ticks_.limit = ticks_.ceiling = events; }

  // Called before the first tick of a timer command and after each tick; done == total ends the report,
  // also when the console fails part way. Empty: no report.
  std::function<void(const TimerProgress&)> progress;

  // Off: history save makes its picture and writes no file (the fuzzer's runs, whose paths are arbitrary).
  bool writesFiles = true;

 private:
  TickCount ticks_;
  session::ReadingState reading_;
  RandomSource random_{1};
  Application app_{random_};
};

// Runs every line of in, stopping at the first failed expectation or unreadable line, which it reports on
// err as "FILE:LINE: message" (FILE escaped as messages show words). A byte-order mark at the start and a CR
// before each LF are skipped; a line longer than kLongestLine and output that cannot be written end it as
// an unreadable line. Input without a single command (empty, or only blank lines and comments) checked
// nothing: Status::notAScenario, reported as "FILE: ...".
Status runScript(ScriptRunner& runner, std::istream& in, std::string_view fileName, std::ostream& out,
                 std::ostream& err);

// A command of the language as the help text and the manual page describe it: its name and each way of
// writing it, with what it does.
struct CommandHelp {
  struct Form {
    std::string usage;
    std::string_view meaning;
  };
  std::string_view name;
  std::vector<Form> forms;
};
// Every command of the language, in the order of the help text.
std::vector<CommandHelp> commandHelp();

}  // namespace vornal::script
