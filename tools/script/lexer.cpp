/*
 * Turns one script line into tokens in a single pass from left to right. splitLine owns the
 * position: it skips blanks, stops at a # outside quotes, and reads either a quoted text or a bare
 * word. Both kinds take their characters through printableCharacterAt, which checks one UTF-8
 * character and returns how many bytes to move on. The first problem raises ScriptError, so a
 * caller gets all the line's tokens or none.
 */
#include "tools/script/lexer.h"

#include <cstdint>

#include "tools/script/values.h"

namespace vornal::script {
namespace {

constexpr bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}
constexpr bool endsWord(char c) {
  return isBlank(c) || c == '#';
}

constexpr std::uint32_t kByteOrderMark = 0xfeff;

// Characters that print nothing or look like a blank: a word holding one reads as another word.
constexpr bool isNonPrinting(std::uint32_t c) {
  return (c >= 0x80 && c <= 0xa0) || c == 0xad || (c >= 0x2000 && c <= 0x200f) ||
         (c >= 0x2028 && c <= 0x202f) || (c >= 0x205f && c <= 0x206f) || c == 0x3000 || c == kByteOrderMark ||
         (c >= 0xfff9 && c <= 0xfffb);
}

std::string escaped(std::string_view bytes) {
  std::string out;
  for (const char c : bytes)
    out += escapedByte(static_cast<unsigned char>(c));
  return out;
}

std::string column(std::size_t i) {
  return " at column " + std::to_string(i + 1);
}

// The length in bytes of the printable UTF-8 character at line[i] (a tab too); raises ScriptError, naming
// the column and showing the bytes escaped, for a control character, a non-printing one or bytes that are
// not UTF-8.
std::size_t printableCharacterAt(std::string_view line, std::size_t i) {
  const auto lead = static_cast<unsigned char>(line[i]);
  if (lead < 0x80) {
    // A carriage return separates words outside quotes but is refused here inside a quoted text; a
    // tab is let through.
    if ((lead < 0x20 && lead != '\t') || lead == 0x7f) {
      throw ScriptError("a control character " + escapedByte(lead) + column(i) +
                        " (write only blanks, tabs and printable characters)");
    }
    return 1;
  }
  std::size_t length = 0;
  std::uint32_t code = 0;
  std::uint32_t smallest = 0;
  // Leads outside these ranges leave length at 0, which is refused below; 0xc0 and 0xc1 could only
  // begin overlong forms. For the bytes e2 82 ac, code goes 0x2, 0x82, 0x20ac.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fu, smallest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fu, smallest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07u, smallest = 0x10000;
  }
  for (std::size_t k = 1; length > 0 && k < length; ++k) {
    // A character cut off by the end of the line gives 0 here, which is no continuation byte, so
    // nothing is read past the view.
    const auto next = i + k < line.size() ? static_cast<unsigned char>(line[i + k]) : 0;
    if ((next & 0xc0u) != 0x80) {
      length = 0;
      break;
    }
    code = (code << 6) | (next & 0x3fu);
  }
  // smallest catches overlong forms: e0 80 80 decodes to 0, below 0x800. The range 0xd800 to
  // 0xdfff holds the surrogates, which UTF-8 may not encode.
  if (length == 0 || code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
    throw ScriptError("a byte " + escapedByte(lead) + column(i) + " that is not part of a UTF-8 character");
  if (isNonPrinting(code)) {
    const std::string bytes = escaped(line.substr(i, length));
    if (code == kByteOrderMark)
      throw ScriptError("a byte-order mark " + bytes + column(i) + " (accepted only at the start of a file)");
    throw ScriptError("a non-printing character " + bytes + column(i));
  }
  return length;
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
        // Only these two pairs are escapes; a backslash before another character stays in the
        // text, so \n is kept as two characters.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          token.text += line[i + 1];
          i += 2;
        } else if (c == '"') {
          closed = true;
          ++i;
          break;
        } else {
          const std::size_t length = printableCharacterAt(line, i);
          token.text += line.substr(i, length);
          i += length;
        }
      }
      if (!closed)
        throw ScriptError("text opened at column " + std::to_string(start + 1) + " has no closing quote");
      if (i < line.size() && !endsWord(line[i])) {
        // i is one past the closing quote counted from 0, which is the quote's own column counted
        // from 1: for "ab"c it is 4.
        throw ScriptError("a blank must follow the text closed at column " + std::to_string(i));
      }
    } else {
      // The first character is neither a blank, a # nor a quote, so a word is never empty; a#b
      // gives the word a and a comment.
      while (i < line.size() && !endsWord(line[i])) {
        if (line[i] == '"') {
          throw ScriptError("a quote inside a word at column " + std::to_string(i + 1) +
                            " (put a blank before the text)");
        }
        const std::size_t length = printableCharacterAt(line, i);
        token.text += line.substr(i, length);
        i += length;
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

}  // namespace vornal::script
