/*
 * Reads a scenario line against the command table and builds the usage texts from the same rows.
 * parseLine splits the line, finds the row by name and checks only the number of words, not what
 * they say. A failure is raised as ScriptError.
 */
#include "scenario/commands.h"

#include "model/array_configuration.h"
#include "scenario/values.h"

namespace vornal::script {

std::string_view bareWord(const Token& token, std::string_view what) {
  if (token.quoted)
    throw ScriptError(std::string(what) + " is written without quotes, not " + echoText(token.text));
  // A view of the token's own text, so the token must outlive it.
  return token.text;
}

const CommandSyntax* commandOfTimer(std::string_view timer) {
  for (const CommandSyntax& command : kCommandSyntax) {
    if (command.role == CommandRole::timer && command.timer == timer) return &command;
  }
  return nullptr;
}

std::string expandedUsage(std::string_view usage) {
  constexpr std::string_view kPlaceholder = "CONFIGURATION";
  std::string out(usage);
  // Replaces the first occurrence only; a usage without the placeholder comes back unchanged.
  if (const std::size_t at = out.find(kPlaceholder); at != std::string::npos)
    out.replace(at, kPlaceholder.size(), configurationNames("|", "|"));
  return out;
}

std::string usageOf(const CommandSyntax& command) {
  std::string out;
  for (const CommandForm& form : command.forms) {
    if (form.usage.empty()) continue;
    if (!out.empty()) out += " | ";
    out += expandedUsage(form.usage);
  }
  return out;
}

ParsedLine parseLine(std::string_view line) {
  ParsedLine parsed{nullptr, splitLine(line)};
  // command stays null here, and callers must test it before args(), which skips a first token.
  if (parsed.tokens.empty()) return parsed;
  const std::string_view name = bareWord(parsed.tokens[0], "a command");
  for (const CommandSyntax& command : kCommandSyntax) {
    if (command.name != name) continue;
    const std::size_t words = parsed.tokens.size() - 1;
    // The name is not counted: "tick" and "tick 5" pass, "tick 5 6" is refused.
    if (words < command.minArgs || words > command.maxArgs) throw ScriptError("usage: " + usageOf(command));
    parsed.command = &command;
    return parsed;
  }
  throw ScriptError("unknown command " + echoWord(name));
}

}  // namespace vornal::script
