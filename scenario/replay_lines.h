// A scenario file read for the window's replay: a recording, or a hand-written file that holds only what an
// operator does. Read whole before any window opens, so that a file the window cannot play is refused at
// once, naming its first such line; the host finds the lines' controls once the console they name is open.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/array_configuration.h"
#include "scenario/commands.h"

namespace vornal::script {

// One line the console plays, after the open line: an operator's action or a timer's ticks.
struct ReplayLine {
  long number = 0;  // in the file, from 1
  std::string text;
  ParsedLine parsed;
};

struct ReplayScript {
  std::string path;
  std::uint64_t seed = 1;  // the runner's seed when the file writes none
  ArrayConfiguration configuration{};
  long openLine = 0;
  long lineCount = 0;
  std::vector<ReplayLine> lines;  // only those the console plays, in their order
};

struct ReplayRead {
  std::optional<ReplayScript> script;
  std::string problem;  // "PATH:LINE: TEXT: why", or "PATH: why"
};

// What the window plays: seed before open, one open, then the timers' ticks and the operator's actions;
// expect and maxticks are passed over (vornal-script checks a file's expectations; the window shows the
// session). Any other command, a line the language refuses, an action before open and a file without open
// are refused. A byte-order mark at the start and CR LF line ends are taken as the runner takes them.
ReplayRead readReplayScript(const std::string& path);
ReplayRead parseReplayScript(const std::string& path, const std::string& content);

// A timer line's count of ticks, 1 when it writes none; raises ScriptError for a count that is not one.
int tickCount(Args args, std::string_view command);

// "PATH:LINE: TEXT: why", the text and path escaped as messages show them.
std::string replayProblem(const std::string& path, long line, const std::string& text,
                          const std::string& why);

}  // namespace vornal::script
