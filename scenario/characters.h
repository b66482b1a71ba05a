// The characters of a scenario line: UTF-8 decoding, which code points a line refuses, and the one way every
// message shows text it did not write itself (words of the script, file names, command-line arguments).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornal::script {

// What a code point is to the scenario language, from the Unicode character database. Every class but
// printable and combining is refused; a combining mark is refused when it has no character to combine with.
enum class CharacterClass : std::uint8_t {
  printable,
  control,     // Cc
  format,      // Cf
  unassigned,  // Cn
  privateUse,  // Co
  surrogate,   // Cs
  blank,       // a blank other than the space: Zs, Zl, Zp
  invisible,   // prints nothing though assigned and not Cf: a filler, a variation selector
  combining,   // Mn, Mc, Me
};

CharacterClass classOf(char32_t code);

// One UTF-8 character of a text: its code point and length in bytes; length 0 when the bytes at that place
// are not UTF-8 (a stray continuation byte, an overlong form, a surrogate, a code beyond U+10FFFF).
struct Utf8Character {
  char32_t code = 0;
  std::size_t length = 0;
};
Utf8Character characterAt(std::string_view text, std::size_t i);

// "U+200B", "U+E0041": the code point as the messages name it.
std::string codePointName(char32_t code);

// "\x0c": a byte as the messages show one that cannot be printed.
std::string escapedByte(unsigned char byte);

// text with everything that would not show as itself escaped: ASCII control bytes and bytes that are not
// UTF-8 as \xNN, the other refused code points and a combining mark with nothing before it as <U+XXXX>.
// A terminal shown the result neither runs an escape sequence nor breaks a line.
std::string escapedText(std::string_view text);

}  // namespace vornal::script
