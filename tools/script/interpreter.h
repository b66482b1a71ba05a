// The scenario runner: plays an operator's session, line by line, against a headless application.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "model/random_source.h"

namespace vornal::script {

enum class Status { ok = 0, failed = 1, unreadable = 2 };  // also the program's exit status

struct LineResult {
  Status status = Status::ok;
  std::string message;  // a failed expectation or what is wrong with the line, without FILE:LINE:
};

// One session: the random source (seed 1 unless the script seeds it) and the application with its
// selector and, after open, its console.
class ScriptRunner {
 public:
  ScriptRunner() = default;
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Runs one line; print writes to out.
  LineResult run(std::string_view line, std::ostream& out);

  Application& application() { return app_; }

  // At most this many timer events (ticks, clocks, minutes) for the whole session; a line that would go
  // beyond is refused. Unlimited by default; the fuzzer bounds it so that no input runs for long.
  void limitTimerEvents(std::uint64_t events) { timerBudget_ = events; }

 private:
  std::uint64_t timerBudget_ = UINT64_MAX;
  RandomSource random_{1};
  Application app_{random_};
};

// Runs every line of in, stopping at the first failed expectation or unreadable line, which it reports on
// err as "FILE:LINE: message".
Status runScript(ScriptRunner& runner, std::istream& in, std::string_view fileName, std::ostream& out,
                 std::ostream& err);

struct CommandHelp {
  std::string_view usage;
  std::string_view meaning;
};
// Every command of the language, for the help text.
std::vector<CommandHelp> commandHelp();

}  // namespace vornal::script
