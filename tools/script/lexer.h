// Splits a script line into words and double-quoted texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vornal::script {

struct Token {
  std::string text;     // a quoted text without its quotes, escapes resolved
  bool quoted = false;  // written in double quotes

  bool operator==(const Token&) const = default;
};

// Words are separated by blanks (spaces, tabs, a carriage return); a text in double quotes is one token
// kept exactly, with \" for a quote and \\ for a backslash; # outside quotes starts a comment. Raises
// ScriptError for an unterminated text or a quote that touches a word.
std::vector<Token> splitLine(std::string_view line);

}  // namespace vornal::script
