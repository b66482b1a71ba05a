#include "scenario/lexer.h"

#include <cstdint>

#include "scenario/characters.h"
#include "scenario/values.h"

namespace vornal::script {
namespace {

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
constexpr bool endsWord(char c) {
  return isBlank(c) || c == '#';
}

constexpr char32_t kByteOrderMark = 0xfeff;

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes)
    out += escapedByte(static_cast<unsigned char>(c));
  return out;
}

std::string column(std::size_t i) {
  return " at column " + std::to_string(i + 1);
}

std::string_view classMeaning(CharacterClass cls) {
  switch (cls) {
    case CharacterClass::control:
      return "a control character";
    case CharacterClass::format:
      return "a format character";
    case CharacterClass::unassigned:
      return "an unassigned code point";
    case CharacterClass::privateUse:
      return "a private-use character";
    case CharacterClass::surrogate:
      return "a surrogate";
    case CharacterClass::blank:
      return "a blank other than the space";
    case CharacterClass::invisible:
      return "a character that prints nothing";
    case CharacterClass::printable:
    case CharacterClass::combining:
      break;
  }
  return "a character";
}

// The length in bytes of the printable UTF-8 character at line[i] (a tab too); afterBase: whether a character
// a combining mark can sit on comes just before it. Raises ScriptError, naming the column and showing the
// bytes escaped and the code point, for a control character, one that prints nothing or reads as another,
// a combining mark with nothing to combine with, or bytes that are not UTF-8.
std::size_t printableCharacterAt(std::string_view line, std::size_t i, bool afterBase) {
  const Utf8Character c = characterAt(line, i);
  if (c.length == 0) {
    throw ScriptError("a byte " + escapedByte(static_cast<unsigned char>(line[i])) + column(i) +
                      " that is not part of a UTF-8 character");
  }
  const CharacterClass cls = classOf(c.code);
  if (cls == CharacterClass::printable || c.code == '\t') return c.length;
  if (cls == CharacterClass::combining && afterBase) return c.length;
  const std::string bytes = escaped(line.substr(i, c.length));
  if (c.code < 0x80) {
    throw ScriptError("a control character " + bytes + column(i) + " (" + codePointName(c.code) +
                      "; write only blanks, tabs and printable characters)");
  }
  if (c.code == kByteOrderMark)
    throw ScriptError("a byte-order mark " + bytes + column(i) + " (accepted only at the start of a file)");
  if (cls == CharacterClass::combining) {
    throw ScriptError("a combining mark " + bytes + column(i) + " with nothing to combine with (" +
                      codePointName(c.code) + ")");
  }
  throw ScriptError("a non-printing character " + bytes + column(i) + " (" + codePointName(c.code) + ", " +
                    std::string(classMeaning(cls)) + ")");
}

}  // namespace

std::vector<Token> splitLine(std::string_view line) {
  // What is left of a CR LF line end once the LF ended the line; a CR anywhere else is refused.
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::vector<Token> tokens;
  std::size_t i = 0;
  while (i < line.size()) {
    if (isBlank(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    if (tokens.size() == kMostWords) {
      throw ScriptError("more than " + std::to_string(kMostWords) + " words at column " +
                        std::to_string(i + 1) + " (write the rest on a line of its own)");
    }
    Token token;
    if (line[i] == '"') {
      const std::size_t start = i;
      token.quoted = true;
      ++i;
      bool closed = false;
      bool afterBase = false;
      while (i < line.size()) {
        const char c = line[i];
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          token.text += line[i + 1];
          i += 2;
          afterBase = true;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          const std::size_t length = printableCharacterAt(line, i, afterBase);
          afterBase = c != '\t' && c != ' ';
          token.text += line.substr(i, length);
          i += length;
        }
      }
      if (!closed)
        throw ScriptError("text opened at column " + std::to_string(start + 1) + " has no closing quote");
      if (i < line.size() && !endsWord(line[i])) {
        throw ScriptError("a blank must follow the text closed at column " + std::to_string(i));
      }
    } else {
      const std::size_t start = i;
      while (i < line.size() && !endsWord(line[i])) {
        if (line[i] == '"') {
          throw ScriptError("a quote inside a word at column " + std::to_string(i + 1) +
                            " (put a blank before the text)");
        }
        const std::size_t length = printableCharacterAt(line, i, i > start);
        token.text += line.substr(i, length);
        i += length;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace vornal::script
