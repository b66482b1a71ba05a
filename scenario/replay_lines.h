// A scenario file read for the window's replay: a recording, or a hand-written file that holds only what an
// operator does. Read a line at a time before any window opens, with the runner's bounds on a line and on
// the timer ticks, so that a file the window cannot play is refused at once, naming its first such line.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/array_configuration.h"
#include "scenario/commands.h"
#include "scenario/tick_limit.h"

namespace vornal::script {

// One line the console plays, after the open line: an operator's action, a timer's ticks or a contact line.
struct ReplayLine {
  long number = 0;    // in the file, from 1
  std::string text;   // as a message shows it (shownLine): a long line is not kept whole
  ParsedLine parsed;  // a timer line's without its words: its count is ticks
  int ticks = 0;
};

struct ReplayScript {
  std::string path;
  std::uint64_t seed = 1;  // the runner's seed when the file writes none
  ArrayConfiguration configuration{};
  long openLine = 0;
  long lineCount = 0;
  std::vector<ReplayLine> lines;  // only those the console plays, in their order
  bool cutShort = false;  // a recording without its closing expectations (scenario/recording_header.h)
};

struct ReplayRead {
  std::optional<ReplayScript> script;
  std::string
      problem;  // "PATH:LINE: TEXT: why", "PATH:LINE: why" for a line too long to hold, or "PATH: why"
};

// What the reader asks of the console a file names before it keeps a line, both optional: opened once the
// open line is read, line for each line the console plays; either raises ScriptError for what the console
// cannot do, which refuses the file at that line.
struct ReplayChecks {
  std::function<void(ArrayConfiguration)> opened;
  std::function<void(const ReplayLine&)> line;
};

// What the window plays: seed before open, one open, then the timers' ticks, the operator's actions and the
// contact lines;
// expect lines are passed over (vornal-script checks a file's expectations; the window shows the session)
// and maxticks lines set the file's tick limit as the runner's do. Any other command, a line the language
// refuses, a line longer than kLongestLine, ticks past the limit, an action before open and a file without
// open are refused. A byte-order mark at the start and CR LF line ends are taken as the runner takes them.
ReplayRead readReplayLines(std::istream& in, const std::string& path, TickCount ticks = {},
                           const ReplayChecks& checks = {});
ReplayRead parseReplayScript(const std::string& path, const std::string& content);

// A line as a message shows it: without a CR line end, escaped and cut as the runner echoes a word.
std::string shownLine(std::string_view text);

// "PATH:LINE: SHOWN: why", the path escaped as messages show it; shown as shownLine gives it.
std::string replayProblem(const std::string& path, long line, const std::string& shown,
                          const std::string& why);

}  // namespace vornal::script
