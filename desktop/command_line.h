// The program's command line: its help text made from the rows of app/program_options.h, and their
// parsing. Plain C++: nothing here needs the toolkit or a display.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/program_options.h"

namespace vornal::desktop {

using vornal::CommandLineAction;
using vornal::CommandLineOption;
using vornal::ExitStatus;
using vornal::kCommandLineOptions;
using vornal::kExitNoDisplay;
using vornal::kExitNoRecording;
using vornal::kExitNotReplayable;
using vornal::kExitRecordingCut;
using vornal::kExitStatuses;
using vornal::kExitWrongUsage;

inline constexpr std::uint64_t kLargestSeed = INT64_MAX;

// What the program is to do, with the values its options gave.
struct CommandLine {
  CommandLineAction action = CommandLineAction::run;
  std::string recordPath;  // empty: no recording
  bool overwrite = false;  // the recording may empty a file that holds something
  std::optional<std::uint64_t> seed;
  std::string replayPath;  // empty: a live session
  double speed = 1;        // the replay's pace, as a multiple of the real one
};

inline constexpr double kSlowestSpeed = 0.01, kFastestSpeed = 1000;

// Parses with getopt_long (abbreviated long options, GNU's messages on stderr for a wrong one, with the
// program's name and the option escaped as every message of the program echoes a word). An operand is wrong
// too: the program takes none. --overwrite goes with --record. The first of --help and --version is the one
// that acts; --record and --seed give values to a run (a seed that is not a whole number is wrong), --replay
// and --speed to a replay, which takes its seed from its file and records nothing: --speed without --replay,
// and --replay with --record or --seed, are wrong.
CommandLine parseCommandLine(int argc, char** argv);

std::string helpText();
std::string versionText();
// For stderr after a wrong command line.
std::string usageHint();

}  // namespace vornal::desktop
