// The desktop program's options and exit statuses, as rows: its help text and its manual page are both made
// from them, so that the two never differ.
#pragma once

namespace vornal {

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

}  // namespace vornal
