// vornal-script [--max-ticks N] FILE...: plays scenario files against the headless console; the exit status
// says how the first file that did not pass ended (see printHelp).
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tools/script/control_expressions.h"
#include "tools/script/interpreter.h"
#include "tools/script/progress_bar.h"
#include "tools/script/script_file.h"
#include "tools/script/state_fields.h"
#include "tools/script/values.h"

namespace {

using vornal::script::Status;

constexpr std::size_t kTerminalWidth = 100;

// Words on indented lines of at most 100 characters.
void printWords(std::ostream& out, const std::vector<std::string_view>& words) {
  std::string line = "   ";
  for (const std::string_view word : words) {
    if (line.size() + 1 + word.size() > 100) {
      out << line << '\n';
      line = "   ";
    }
    line += ' ';
    line += word;
  }
  out << line << '\n';
}

void printHelp(std::ostream& out) {
  out << "usage: vornal-script [--max-ticks N] FILE...   (- reads standard input)\n"
         "\n"
         "Plays each file as its own operator session on a headless console and checks what it shows,\n"
         "stopping at the first file that does not pass. On a terminal, a command that runs longer than\n"
         "about a second shows its progress on standard error.\n"
         "\n"
         "Options:\n"
         "  --max-ticks N    each file may run N timer ticks in all (tick, clock and minute together;\n"
         "                   default "
      << vornal::script::kDefaultTickLimit
      << "); a file's own maxticks N line sets it again\n"
         "  --help           this text\n"
         "\n"
         "Exit status:\n"
         "  0  every expectation of every file held\n"
         "  1  an expectation failed (FILE:LINE: expected EXPR = WANT, got GOT)\n"
         "  2  a line cannot be read or carried out (FILE:LINE: what is wrong), or the command line is "
         "wrong\n"
         "  3  a path is no scenario file: a directory, a file that cannot be opened or read, a file "
         "without\n"
         "     a command (FILE: what is wrong)\n"
         "  4  a line would pass the file's tick limit (FILE:LINE: ...; raise it with --max-ticks or "
         "maxticks)\n"
         "\n"
         "One command a line; # starts a comment; a text is written in double quotes (\\\" for a quote).\n"
         "A byte-order mark may start a file; control characters other than tabs are refused.\n"
         "\n"
         "Commands:\n";
  for (const auto& [usage, meaning] : vornal::script::commandHelp()) {
    std::string padded(usage);
    padded.resize(std::max<std::size_t>(padded.size() + 2, 40), ' ');
    out << "  " << padded << meaning << '\n';
  }
  out << "\n"
         "Expressions:\n"
         "  NAME.PROPERTY (a console control), Form1.NAME.PROPERTY (the selector's), PROPERTY one of\n";
  printWords(out, vornal::script::controlPropertyNames());
  out << "  form.Caption  focus  windows  surface.count  surface[I]\n"
         "  state.FIELD, state.FIELD[I], state.coincidenceTable[K][I] (K from 1), FIELD one of\n";
  printWords(out, vornal::script::stateFieldNames());
}

struct Options {
  std::uint64_t maxTicks = vornal::script::kDefaultTickLimit;
  std::vector<std::string> files;
  bool help = false;
};

int usageError(const std::string& what) {
  std::cerr << "vornal-script: " << what << " (vornal-script --help lists the options)\n";
  return static_cast<int>(Status::unreadable);
}

// The options, or the exit status of a command line that cannot be read.
std::variant<Options, int> readOptions(int argc, char** argv) {
  Options options;
  bool filesOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (filesOnly || arg == "-" || !arg.starts_with('-')) {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      filesOnly = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--max-ticks" || arg.starts_with("--max-ticks=")) {
      std::string_view value;
      if (arg == "--max-ticks") {
        if (i + 1 == argc) return usageError("--max-ticks needs a number of ticks");
        value = argv[++i];
      } else {
        value = arg.substr(std::string_view("--max-ticks=").size());
      }
      const std::optional<long long> ticks = vornal::script::parseWhole(value);
      if (!ticks || *ticks < 0)
        return usageError("--max-ticks: " + vornal::script::echoWord(value) +
                          " is not a whole number of ticks");
      options.maxTicks = static_cast<std::uint64_t>(*ticks);
    } else {
      return usageError("unknown option " + vornal::script::echoWord(arg));
    }
  }
  return options;
}

Status playFile(const std::string& name, const Options& options, vornal::script::ProgressBar* bar) {
  vornal::script::ScriptRunner runner;
  runner.setTickLimit(options.maxTicks);
  if (bar) runner.progress = [bar](const vornal::script::TimerProgress& p) { bar->update(p); };
  if (name == "-") return vornal::script::runScript(runner, std::cin, name, std::cout, std::cerr);
  return vornal::script::runScriptFile(runner, name, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::variant<Options, int> read = readOptions(argc, argv);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const Options& options = std::get<Options>(read);
  if (options.help) {
    printHelp(std::cout);
    return 0;
  }
  if (options.files.empty()) {
    printHelp(std::cerr);
    return static_cast<int>(Status::unreadable);
  }
  std::optional<vornal::script::ProgressBar> bar;
  if (isatty(STDERR_FILENO)) bar.emplace(std::cerr, kTerminalWidth);
  for (const std::string& file : options.files) {
    const Status status = playFile(file, options, bar ? &*bar : nullptr);
    if (status != Status::ok) return static_cast<int>(status);
  }
  return 0;
}
