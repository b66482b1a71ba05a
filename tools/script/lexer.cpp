#include "tools/script/lexer.h"

#include "tools/script/values.h"

namespace vornal::script {
namespace {

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
constexpr bool endsWord(char c) {
  return isBlank(c) || c == '#';
}

}  // namespace

std::vector<Token> splitLine(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    Token token;
    if (line[i] == '"') {
      const std::size_t start = i;
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          token.text += line[i + 1];
          i += 2;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          token.text += c;
          ++i;
        }
      }
      if (!closed)
        throw ScriptError("text opened at column " + std::to_string(start + 1) + " has no closing quote");
      if (i < line.size() && !endsWord(line[i])) {
        throw ScriptError("a blank must follow the text closed at column " + std::to_string(i));
      }
    } else {
      while (i < line.size() && !endsWord(line[i])) {
        if (line[i] == '"') {
          throw ScriptError("a quote inside a word at column " + std::to_string(i + 1) +
                            " (put a blank before the text)");
        }
        token.text += line[i];
        ++i;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace vornal::script
