/*
 * Turns a scenario stream into a ReplayScript, or into one message about the first line it
 * refuses. Each line goes through readLine, parseLine and RecordingEnd, then a switch on its
 * command's role. Lines for seed, open, expectations and the tick limit are used up in the switch;
 * what breaks out of it is counted, checked and kept. A ScriptError raised while a line is
 * handled, by the caller's checks too, becomes that line's refusal.
 */
#include "scenario/replay_lines.h"

#include <climits>
#include <istream>
#include <sstream>

#include "scenario/characters.h"
#include "scenario/line_reader.h"
#include "scenario/recording_header.h"
#include "scenario/values.h"

namespace vornal::script {

std::string shownLine(std::string_view text) {
  if (text.ends_with('\r')) text.remove_suffix(1);
  return echoWord(text);
}

// Takes the path as it was given and escapes it here, so a caller must not pass one already
// escaped; shown goes in unchanged.
std::string replayProblem(const std::string& path, long line, const std::string& shown,
                          const std::string& why) {
  return escapedText(path) + ":" + std::to_string(line) + ": " + shown + ": " + why;
}

ReplayRead readReplayLines(std::istream& in, const std::string& path, TickCount ticks,
                           const ReplayChecks& checks) {
  constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
  const std::string name = escapedText(path);
  ReplayScript script;
  script.path = path;
  bool opened = false;
  RecordingEnd ending;
  std::string text;
  for (long number = 1;; ++number) {
    const LineRead read = readLine(in, text);
    if (read == LineRead::end) break;
    if (read == LineRead::failed) return {std::nullopt, name + ": cannot read the file to its end"};
    if (read == LineRead::tooLong)
      return {std::nullopt, name + ":" + std::to_string(number) + ": " + lineTooLong()};
    // Taken off before parsing, since both parseLine and the test for a recording's first line
    // look at how the text begins.
    if (number == 1 && text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    script.lineCount = number;
    const auto refuse = [&](const std::string& why) {
      return ReplayRead{std::nullopt, replayProblem(path, number, shownLine(text), why)};
    };
    try {
      ParsedLine parsed = parseLine(text);
      // Comes before the test for a command, because a recording's header and closing comment are
      // lines without one.
      ending.line(number, text, parsed.command && parsed.command->role == CommandRole::expectation);
      if (!parsed.command) continue;
      const CommandSyntax& command = *parsed.command;
      switch (command.role) {
        case CommandRole::expectation:
          continue;
        case CommandRole::tickLimit:
          // Allowed before open as well. It holds from here on, and the ticks counted so far stay
          // counted.
          setTickLimit(ticks, parsed.args());
          continue;
        case CommandRole::direct:
          // The contacts are the water the session is played in: a recording holds them where they came.
          if (command.name == "contact") break;
          return refuse(
              "the window plays an operator's session, and " + std::string(command.name) +
              " is not an operator's: only seed, open, tick, clock, minute, the operator's actions, "
              "contact, expect and maxticks");
        case CommandRole::seed:
          if (opened) return refuse("seed comes before open");
          // Seed may be written more than once before open; the last one holds.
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
          if (checks.opened) checks.opened(*named);
          continue;
        }
        case CommandRole::timer:
        case CommandRole::operatorAction:
          break;
      }
      // A malformed count is refused before the missing open is noticed. For other commands n is
      // 0, which countTicks lets through even when the limit is used up.
      const int n = command.role == CommandRole::timer ? tickCount(parsed.args(), command.name) : 0;
      if (!opened) return refuse("comes before open: no console is open yet");
      countTicks(ticks, n, command.name, {});
      // A timer line is its count: a file may hold a hundred thousand of them.
      if (command.role == CommandRole::timer) parsed.tokens = {};
      // The lexer took the line, so it shows as it is unless it is long enough to be cut.
      if (text.ends_with('\r')) text.pop_back();
      // size() counts bytes while the echo is cut by characters; a text has no more characters
      // than bytes, so one within the bound needs no cut.
      ReplayLine line{number, text.size() <= kLongestEcho ? text : shownLine(text), std::move(parsed), n};
      if (checks.line) checks.line(line);
      script.lines.push_back(std::move(line));
    } catch (const ScriptError& e) {
      return refuse(e.message());
    }
  }
  if (!opened) {
    return {std::nullopt, name + ": no open line: the file names no console to replay (open " +
                              configurationNames("|", "|") + ")"};
  }
  // A recording cut short is still returned for playing, with only this flag to tell of it.
  script.cutShort = ending.cutShort();
  return {std::move(script), {}};
}

ReplayRead parseReplayScript(const std::string& path, const std::string& content) {
  std::istringstream in(content);
  return readReplayLines(in, path);
}

}  // namespace vornal::script
