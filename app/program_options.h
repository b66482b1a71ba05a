// The desktop program's options and exit statuses, as rows: its help text and its manual page are both made
// from them, so that the two never differ.
#pragma once

namespace vornal {

// What a command line can ask for or come to. No row of kCommandLineOptions carries run or
// wrongUsage: they are outcomes, while the other values each belong to one option.
enum class CommandLineAction {
  run,
  showHelp,
  showVersion,
  wrongUsage,
  record,
  overwrite,
  seed,
  replay,
  speed
};

// One row of the option table. The pointers refer to string literals, so a row owns nothing and
// can be a compile-time constant.
struct CommandLineOption {
  const char* name;      // the long option, without "--"
  char shortName;        // '\0': none
  const char* argument;  // nullptr: takes none
  const char* help;
  CommandLineAction action;
};

// There is no terminating row, so loops have to go by the array's size. A non-null argument is
// both the sign that the option takes a value and the placeholder naming it: "seed" has "N", while
// "overwrite" has none and stands alone.
inline constexpr CommandLineOption kCommandLineOptions[] = {
    {"help", 'h', nullptr, "show this help and exit", CommandLineAction::showHelp},
    {"version", '\0', nullptr, "show the version and exit", CommandLineAction::showVersion},
    {"record", '\0', "FILE", "write the session to FILE, a scenario vornal-script replays",
     CommandLineAction::record},
    {"overwrite", '\0', nullptr, "let --record empty a FILE that holds something",
     CommandLineAction::overwrite},
    {"seed", '\0', "N", "seed the random source with N (otherwise a fresh seed)", CommandLineAction::seed},
    {"replay", '\0', "FILE", "play FILE's session and its contacts; Esc hands it over",
     CommandLineAction::replay},
    {"speed", '\0', "K", "play --replay K times as fast (0.01 to 1000, default 1)", CommandLineAction::speed},
};

// Pairs a status with its explanation, so that documentation can be made from the same rows.
struct ExitStatus {
  int status;
  const char* meaning;
};

// Each failure has its own nonzero number, which lets a calling script tell them apart; changing
// one would break scripts that test for it.
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitWrongUsage = 2;
inline constexpr int kExitNoRecording = 3;
inline constexpr int kExitNotReplayable = 4;
inline constexpr int kExitRecordingCut = 5;

// A new status constant needs a row here as well, since nothing ties the two together at compile
// time. Success is written as a plain 0.
inline constexpr ExitStatus kExitStatuses[] = {
    {0, "the console was closed, or SIGTERM, SIGINT, SIGHUP or SIGQUIT ended it"},
    {kExitNoDisplay, "no display to open a window on, or standard output cannot be written"},
    {kExitWrongUsage, "a wrong command line"},
    {kExitNoRecording, "the file of --record cannot be taken or written (no window was opened)"},
    {kExitNotReplayable, "the file of --replay cannot be read or holds a line the window cannot play"},
    {kExitRecordingCut, "a write to the file of --record failed: it ends at its last whole line"},
};

}  // namespace vornal
