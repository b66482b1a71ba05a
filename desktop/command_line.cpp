#include "desktop/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

namespace vornal::desktop {
namespace {

constexpr const char* kProgram = "vornal";
constexpr const char* kSynopsis = "Usage: vornal [OPTION]...\n";

// "  -h, --help" or "      --version", with the option's argument.
std::string optionColumn(const CommandLineOption& o) {
  std::string text = o.shortName ? std::string("  -") + o.shortName + ", " : std::string(6, ' ');
  text += std::string("--") + o.name;
  if (o.argument) text += std::string("=") + o.argument;
  return text;
}

}  // namespace

CommandLineAction parseCommandLine(int argc, char** argv) {
  // Each option's code is its short name, or a code above every character for a long option alone.
  const auto codeOf = [](std::size_t index) {
    const CommandLineOption& o = kCommandLineOptions[index];
    return o.shortName ? static_cast<int>(o.shortName) : 0x100 + static_cast<int>(index);
  };
  std::vector<option> longOptions;
  std::string shortOptions;
  for (std::size_t i = 0; i < std::size(kCommandLineOptions); ++i) {
    const CommandLineOption& o = kCommandLineOptions[i];
    longOptions.push_back({o.name, o.argument ? required_argument : no_argument, nullptr, codeOf(i)});
    if (o.shortName) shortOptions += std::string(1, o.shortName) + (o.argument ? ":" : "");
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  CommandLineAction action = CommandLineAction::run;
  optind = 1;
  int code;
  while ((code = getopt_long(argc, argv, shortOptions.c_str(), longOptions.data(), nullptr)) != -1) {
    if (code == '?' || code == ':') return CommandLineAction::wrongUsage;
    for (std::size_t i = 0; i < std::size(kCommandLineOptions); ++i) {
      if (codeOf(i) == code && action == CommandLineAction::run) action = kCommandLineOptions[i].action;
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "%s: unexpected argument '%s'\n", kProgram, argv[optind]);
    return CommandLineAction::wrongUsage;
  }
  return action;
}

std::string helpText() {
  std::string text = kSynopsis;
  text +=
      "The operator console of the VORNAL passive sonar: opens the selector window,\n"
      "then the console of the array chosen there.\n\n";
  std::size_t width = 0;
  for (const CommandLineOption& o : kCommandLineOptions)
    width = std::max(width, optionColumn(o).size());
  for (const CommandLineOption& o : kCommandLineOptions) {
    const std::string column = optionColumn(o);
    text += column + std::string(width - column.size() + 2, ' ') + o.help + "\n";
  }
  text += "\nExit status:\n";
  for (const ExitStatus& e : kExitStatuses)
    text += "  " + std::to_string(e.status) + "  " + e.meaning + "\n";
  return text;
}

std::string versionText() {
  return std::string(kProgram) + " " VORNAL_VERSION "\n";
}

std::string usageHint() {
  return std::string(kSynopsis) + "Try '" + kProgram + " --help' for more information.\n";
}

}  // namespace vornal::desktop
