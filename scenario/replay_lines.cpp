/*
 * Turns a scenario file into a ReplayScript or into one message saying why it cannot be played.
 * readReplayScript checks and loads the file as raw bytes, then hands the text to
 * parseReplayScript, which walks it line by line, dispatches on each command's role and stops at
 * the first line it refuses. The opened flag carries the order the script must keep: seed before
 * open, ticks and operator actions after it. A ScriptError raised while a line is read is turned
 * into a refusal that names that line.
 */
#include "scenario/replay_lines.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "scenario/characters.h"
#include "scenario/values.h"

namespace vornal::script {
namespace {

// A recording of the longest session the runner plays without raising its limit is a few megabytes.
constexpr std::streamoff kLargestFile = std::streamoff{256} << 20;

}  // namespace

int tickCount(Args args, std::string_view command) {
  if (args.empty()) return 1;
  // The upper bound keeps the cast to int lossless. A written 0 is accepted, so a timer line may
  // ask for no ticks.
  return static_cast<int>(requireWhole(bareWord(args[0], "a count"), command, 0, INT_MAX));
}

std::string replayProblem(const std::string& path, long line, const std::string& text,
                          const std::string& why) {
  return escapedText(path) + ":" + std::to_string(line) + ": " + escapedText(text) + ": " + why;
}

ReplayRead readReplayScript(const std::string& path) {
  const std::string name = escapedText(path);
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return {std::nullopt, name + ": " + std::strerror(errno)};
  // Tested before the file is opened: opening a pipe for reading can block, and st_size says
  // nothing useful about pipes and devices.
  if (!S_ISREG(status.st_mode)) return {std::nullopt, name + ": not a regular file"};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {std::nullopt, name + ": cannot be opened: " + std::strerror(errno)};
  if (status.st_size > kLargestFile) return {std::nullopt, name + ": larger than 256 MiB; not a session"};
  std::ostringstream content;
  // An empty file inserts no characters, which sets failbit on content alone; the parser then gets
  // an empty text and reports the missing open line.
  content << in.rdbuf();
  if (in.bad()) return {std::nullopt, name + ": cannot be read to its end"};
  return parseReplayScript(path, content.str());
}

ReplayRead parseReplayScript(const std::string& path, const std::string& content) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  ReplayScript script;
  script.path = path;
  bool opened = false;
  std::size_t from = 0;
  for (long number = 1; from < content.size(); ++number) {
    // A last line without a newline makes find return npos, which min cuts to the content's size;
    // from then lies past the end and the loop stops.
    const std::size_t end = std::min(content.find('\n', from), content.size());
    std::string text = content.substr(from, end - from);
    from = end + 1;
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    script.lineCount = number;
    // Drops a trailing CR from the message only; parseLine is given the line with it.
    const auto refuse = [&](const std::string& why) {
      std::string shown = text;
      if (shown.ends_with('\r')) shown.pop_back();
      return ReplayRead{std::nullopt, replayProblem(path, number, shown, why)};
    };
    try {
      ParsedLine parsed = parseLine(text);
      if (!parsed.command) continue;
      const CommandSyntax& command = *parsed.command;
      switch (command.role) {
        case CommandRole::expectation:
        case CommandRole::tickLimit:
          continue;
        case CommandRole::direct:
          return refuse(
              "the window plays an operator's session, and " + std::string(command.name) +
              " is not an operator's: only seed, open, tick, clock, minute, the operator's actions, "
              "expect and maxticks");
        case CommandRole::seed:
          if (opened) return refuse("seed comes before open");
          // requireWhole works in long long, so seeds stop at LLONG_MAX although the field is
          // unsigned; the lower bound keeps a negative from wrapping in the cast.
          script.seed = static_cast<std::uint64_t>(
              requireWhole(bareWord(parsed.args()[0], "a seed"), "seed", 0, LLONG_MAX));
          continue;
        case CommandRole::open: {
          if (opened) return refuse("a replay opens one console");
          const std::string_view configuration = bareWord(parsed.args()[0], "a configuration");
          const std::optional<ArrayConfiguration> named = configurationNamed(configuration);
          if (!named) return refuse("unknown configuration (" + configurationNames(", ", " or ") + ")");
          script.configuration = *named;
          script.openLine = number;
          opened = true;
          continue;
        }
        case CommandRole::timer:
          // Called for its check alone: a bad count throws here and is refused with its line,
          // before anything is played.
          tickCount(parsed.args(), command.name);
          [[fallthrough]];
        case CommandRole::operatorAction:
          if (!opened) return refuse("comes before open: no console is open yet");
          script.lines.push_back({number, text, std::move(parsed)});
          continue;
      }
    } catch (const ScriptError& e) {
      return refuse(e.message());
    }
  }
  if (!opened) {
    return {std::nullopt, escapedText(path) + ": no open line: the file names no console to replay (open " +
                              configurationNames("|", "|") + ")"};
  }
  return {std::move(script), {}};
}

}  // namespace vornal::script
