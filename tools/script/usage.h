// What vornal-script says about itself: its options and exit statuses as tables, and the help text, the
// short usage and the manual page written from them and from the command rows, so that none is kept twice.
#pragma once

#include <iosfwd>
#include <string_view>

#include "tools/script/interpreter.h"

namespace vornal::script {

// An option of the command line. shortName 0: none; value: the name of its argument, empty when it takes
// none.
struct OptionHelp {
  std::string_view name;
  char shortName;
  std::string_view value;
  std::string_view meaning;
};

// The ids getopt_long returns for the long options without a short name.
enum OptionId : int { kOptionVersion = 256 };

// The texts below name the default tick limit.
static_assert(kDefaultTickLimit == 100000);

inline constexpr OptionHelp kOptions[] = {
    {"max-ticks", 'm', "N",
     "a cap on the timer ticks each file may run (tick, clock and minute together): a file's maxticks line "
     "can lower it, never raise it. Without it a file may run 100000 ticks, or what its maxticks line says"},
    {"help", 'h', "", "print this help (options, exit statuses, commands, expressions) and exit"},
    {"version", '\0', "", "print the version and exit"},
};

struct ExitStatusHelp {
  Status status;
  std::string_view meaning;
};

inline constexpr ExitStatusHelp kExitStatuses[] = {
    {Status::ok, "every expectation of every file held"},
    {Status::failed, "an expectation failed (FILE:LINE: expected EXPR = WANT, got GOT)"},
    {Status::unreadable,
     "a line cannot be read or carried out (FILE:LINE: what is wrong), the output cannot be written, or the "
     "command line is wrong"},
    {Status::notAScenario,
     "a path is no scenario file: a directory, a file that cannot be opened or read, a file without a "
     "command (FILE: what is wrong)"},
    {Status::overTickLimit,
     "a line would pass the file's tick limit (FILE:LINE: ...; raise it with --max-ticks or maxticks)"},
    {Status::unchecked,
     "a recording without its closing expectations, cut short (killed, a full disk): every line played, "
     "nothing of its state checked (FILE: ...)"},
};

// The width the help text keeps within.
constexpr std::size_t kHelpWidth = 80;

void writeHelp(std::ostream& out);
// The few lines a command line without a file is answered with.
void writeUsage(std::ostream& out);
// The manual page: page is its roff text with @VERSION@, @OPTIONS@, @COMMANDS@, @PROPERTIES@, @FIELDS@ and
// @EXIT_STATUS@ on lines of their own, each replaced by its part.
void writeManualPage(std::ostream& out, std::string_view page, std::string_view version);

}  // namespace vornal::script
