/*
 * Turns the command line into a CommandLine and builds the texts for help, version and wrong
 * usage. The table kCommandLineOptions feeds both getopt_long and the help, so the two list the
 * same options. Values are checked as they are read, but combinations only after the loop, because
 * options may come in any order. A wrong command line prints its message to stderr and comes back
 * as wrongUsage, leaving the hint and the exit to the caller. Parsing uses getopt's global
 * variables, so two parses must not run at once.
 */
#include "desktop/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/version_notice.h"
#include "scenario/characters.h"

namespace vornal::desktop {
namespace {

constexpr const char* kProgram = "vornal";
constexpr const char* kSynopsis = "Usage: vornal [OPTION]...\n";

// "  -h, --help" or "      --version", with the option's argument.
std::string optionColumn(const CommandLineOption& o) {
  // The six spaces are as wide as "  -h, ", which keeps the long names in line.
  std::string text = o.shortName ? std::string("  -") + o.shortName + ", " : std::string(6, ' ');
  text += std::string("--") + o.name;
  if (o.argument) text += std::string("=") + o.argument;
  return text;
}

// A word of the command line as a message shows it.
std::string shown(const char* word) {
  return script::escapedText(word);
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  // Each option's code is its short name, or a code above every character for a long option alone.
  const auto codeOf = [](std::size_t index) {
    const CommandLineOption& o = kCommandLineOptions[index];
    // The option at index 2 without a short name gets 0x102, while 'h' stays 104.
    return o.shortName ? static_cast<int>(o.shortName) : 0x100 + static_cast<int>(index);
  };
  std::vector<option> longOptions;
  std::string shortOptions;
  for (std::size_t i = 0; i < std::size(kCommandLineOptions); ++i) {
    const CommandLineOption& o = kCommandLineOptions[i];
    // The null flag makes getopt_long return the code instead of storing it somewhere.
    longOptions.push_back({o.name, o.argument ? required_argument : no_argument, nullptr, codeOf(i)});
    if (o.shortName) shortOptions += std::string(1, o.shortName) + (o.argument ? ":" : "");
  }
  // getopt_long finds the end of the table by this row of zeros.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  CommandLine line;
  // A fresh object, so no value read before the error reaches the caller. The values stand in the
  // order of the struct's fields.
  const auto wrong = [] { return CommandLine{CommandLineAction::wrongUsage, {}, false, {}, {}, 1}; };
  // getopt's own message echoes argv as it is: it is parsed again, quietly wrong the first time, over an
  // escaped copy that names the program as its other messages do, for the message alone.
  const auto wrongOption = [&] {
    // Owns the characters the pointers below refer to, so it must not grow once they are taken.
    std::vector<std::string> words{kProgram};
    for (int i = 1; i < argc; ++i)
      words.push_back(shown(argv[i]));
    std::vector<char*> escaped;
    for (std::string& w : words)
      escaped.push_back(w.data());
    escaped.push_back(nullptr);
    // Restarts the scan at the first word, this time with messages on.
    optind = 1;
    opterr = 1;
    for (int c = 0; c != '?' && c != -1;)
      c = getopt_long(static_cast<int>(words.size()), escaped.data(), shortOptions.c_str(),
                      longOptions.data(), nullptr);
    return wrong();
  };
  // Needed because --speed 1 gives the same value as the default.
  bool speedGiven = false;
  optind = 1;
  opterr = 0;
  int code;
  while ((code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
    if (code == '?' || code == ':') return wrongOption();
    for (std::size_t i = 0; i < std::size(kCommandLineOptions); ++i) {
      if (codeOf(i) != code) continue;
      const CommandLineAction action = kCommandLineOptions[i].action;
      if (action == CommandLineAction::record) {
        line.recordPath = optarg;
        // An empty path would otherwise pass for no recording at all.
        if (line.recordPath.empty()) {
          std::fprintf(stderr, "%s: --record needs a file name\n", kProgram);
          return wrong();
        }
      } else if (action == CommandLineAction::seed) {
        const std::string text = optarg;
        std::uint64_t seed = 0;
        // Takes no sign or leading space and stops at the first foreign character: "12x" leaves
        // end at the x and is refused. A number too large for 64 bits comes back as an error.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
        // Up to the largest seed a scenario's seed line takes, so that a recording replays.
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || seed > kLargestSeed) {
          std::fprintf(stderr, "%s: --seed '%s' is not a whole number from 0 to %llu\n", kProgram,
                       shown(optarg).c_str(), static_cast<unsigned long long>(kLargestSeed));
          return wrong();
        }
        line.seed = seed;
      } else if (action == CommandLineAction::replay) {
        line.replayPath = optarg;
        if (line.replayPath.empty()) {
          std::fprintf(stderr, "%s: --replay needs a file name\n", kProgram);
          return wrong();
        }
      } else if (action == CommandLineAction::speed) {
        const std::string text = optarg;
        double speed = 0;
        // This also reads "nan" and "inf". The bounds below are negated comparisons because every
        // comparison with NaN is false: "nan" is refused, where a plain speed < kSlowestSpeed
        // would let it pass.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
            !(speed >= kSlowestSpeed) || !(speed <= kFastestSpeed)) {
          std::fprintf(stderr, "%s: --speed '%s' is not a number from %g to %g\n", kProgram,
                       shown(optarg).c_str(), kSlowestSpeed, kFastestSpeed);
          return wrong();
        }
        line.speed = speed;
        speedGiven = true;
      } else if (action == CommandLineAction::overwrite) {
        line.overwrite = true;
      } else if (line.action == CommandLineAction::run) {
        // Only the first action is kept: --help --version shows the help. The loop still goes on,
        // so a bad value after --help is wrong usage.
        line.action = action;
      }
    }
  }
  // Whatever getopt_long did not take as an option or its value starts at optind.
  if (optind < argc) {
    std::fprintf(stderr, "%s: unexpected argument '%s'\n", kProgram, shown(argv[optind]).c_str());
    return wrong();
  }
  // Help and version skip the checks of combinations, so --help --overwrite still shows the help.
  if (line.action != CommandLineAction::run) return line;
  if (line.overwrite && line.recordPath.empty()) {
    std::fprintf(stderr, "%s: --overwrite goes with --record\n", kProgram);
    return wrong();
  }
  if (speedGiven && line.replayPath.empty()) {
    std::fprintf(stderr, "%s: --speed goes with --replay\n", kProgram);
    return wrong();
  }
  // The seed is tested for presence, not value: --seed 0 counts as given.
  if (!line.replayPath.empty() && (!line.recordPath.empty() || line.seed)) {
    std::fprintf(stderr,
                 "%s: --replay takes its seed from its file and records nothing: no --record or --seed\n",
                 kProgram);
    return wrong();
  }
  return line;
}

std::string helpText() {
  std::string text = kSynopsis;
  text +=
      "The operator console of the VORNAL passive sonar: opens the selector window,\n"
      "then the console of the array chosen there.\n\n";
  // The widest column has to be known before the first row is written.
  std::size_t width = 0;
  for (const CommandLineOption& o : kCommandLineOptions)
    width = std::max(width, optionColumn(o).size());
  for (const CommandLineOption& o : kCommandLineOptions) {
    const std::string column = optionColumn(o);
    // With a widest column of 20, one of 12 gets 8 + 2 spaces, so each help text starts at 22.
    text += column + std::string(width - column.size() + 2, ' ') + o.help + "\n";
  }
  text += "\nExit status:\n";
  for (const ExitStatus& e : kExitStatuses)
    text += "  " + std::to_string(e.status) + "  " + e.meaning + "\n";
  return text;
}

std::string versionText() {
  // VORNAL_VERSION must be a string literal: it is joined to its neighbours at compile time.
  return std::string(kProgram) + " " VORNAL_VERSION "\n" + kVersionNotice;
}

std::string usageHint() {
  return std::string(kSynopsis) + "Try '" + kProgram + " --help' for more information.\n";
}

}  // namespace vornal::desktop
