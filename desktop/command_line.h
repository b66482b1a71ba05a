// The program's command line: its help text made from the rows of app/program_options.h, and their
// parsing. Plain C++: nothing here needs the toolkit or a display.
#pragma once

#include <string>

#include "app/program_options.h"

namespace vornal::desktop {

using vornal::CommandLineAction;
using vornal::CommandLineOption;
using vornal::ExitStatus;
using vornal::kCommandLineOptions;
using vornal::kExitNoDisplay;
using vornal::kExitStatuses;
using vornal::kExitWrongUsage;

// Parses with getopt_long (abbreviated long options, GNU's messages on stderr for a wrong one). An operand
// is wrong too: the program takes none. The first of several options is the one that acts.
CommandLineAction parseCommandLine(int argc, char** argv);

std::string helpText();
std::string versionText();
// For stderr after a wrong command line.
std::string usageHint();

}  // namespace vornal::desktop
