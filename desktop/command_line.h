// The program's command line: its options and exit statuses as tables, which the help text is made from
// (and a manual page can be), and their parsing. Plain C++: nothing here needs the toolkit or a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vornal::desktop {

enum class CommandLineAction { run, showHelp, showVersion, wrongUsage, record, seed };

struct CommandLineOption {
  const char* name;      // the long option, without "--"
  char shortName;        // '\0': none
  const char* argument;  // nullptr: takes none
  const char* help;
  CommandLineAction action;
};

inline constexpr CommandLineOption kCommandLineOptions[] = {
    {"help", 'h', nullptr, "show this help and exit", CommandLineAction::showHelp},
    {"version", '\0', nullptr, "show the version and exit", CommandLineAction::showVersion},
    {"record", '\0', "FILE", "write the session to FILE, a scenario vornal-script replays",
     CommandLineAction::record},
    {"seed", '\0', "N", "seed the random source with N (otherwise a fresh seed)", CommandLineAction::seed},
};

inline constexpr std::uint64_t kLargestSeed = INT64_MAX;

// What the program is to do, with the values its options gave.
struct CommandLine {
  CommandLineAction action = CommandLineAction::run;
  std::string recordPath;  // empty: no recording
  std::optional<std::uint64_t> seed;
};

struct ExitStatus {
  int status;
  const char* meaning;
};

inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitWrongUsage = 2;
inline constexpr int kExitNoRecording = 3;

inline constexpr ExitStatus kExitStatuses[] = {
    {0, "the console was closed, or the program was asked to end (SIGTERM, SIGINT)"},
    {kExitNoDisplay, "no display to open a window on, or standard output cannot be written"},
    {kExitWrongUsage, "a wrong command line"},
    {kExitNoRecording, "the file of --record cannot be written (no window was opened)"},
};

// Parses with getopt_long (abbreviated long options, GNU's messages on stderr for a wrong one). An operand
// is wrong too: the program takes none. The first of --help and --version is the one that acts; --record
// and --seed give values to a run (a seed that is not a whole number is wrong).
CommandLine parseCommandLine(int argc, char** argv);

std::string helpText();
std::string versionText();
// For stderr after a wrong command line.
std::string usageHint();

}  // namespace vornal::desktop
