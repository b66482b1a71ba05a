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

// Words are separated by blanks (spaces and tabs); a text in double quotes is one token kept exactly, with \"
// for a quote and \\ for a backslash; # outside quotes starts a comment. Words and texts are UTF-8. Raises
// ScriptError for an unterminated text, a quote that touches a word, and, before a comment, a control
// character other than a tab (a carriage return too, but for one ending the line: a CR LF line end), a
// code point that prints nothing or is not assigned (Unicode categories Cc, Cf, Cn, Co, Cs, blanks other than
// the space, fillers), a combining mark with nothing before it to combine with, or bytes that are not
// UTF-8, naming the column and showing the bytes escaped and the code point (U+200B), and for a line of more
// than kMostWords words.
// A line holds no more words and texts than this, so that what one line allocates stays bounded (a line of
// 1 MiB would otherwise hold half a million words).
constexpr std::size_t kMostWords = 65536;

std::vector<Token> splitLine(std::string_view line);

}  // namespace vornal::script
