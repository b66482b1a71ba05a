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
// kept exactly, with \" for a quote and \\ for a backslash; # outside quotes starts a comment. Words and
// texts are UTF-8. Raises ScriptError for an unterminated text, a quote that touches a word, and, before a
// comment, a control character other than a blank, a character that prints nothing (a byte-order mark, a
// zero-width space) or bytes that are not UTF-8, naming the column and showing the bytes escaped.
std::vector<Token> splitLine(std::string_view line);

}  // namespace vornal::script
