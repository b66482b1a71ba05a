/*
 * Decodes UTF-8 one character at a time, sorts code points into classes and spells out what cannot
 * be shown. escapedText ties these together: characterAt yields a character or a length of 0,
 * classOf says whether it shows, and the rest becomes a byte escape or a code point name.
 */
#include "scenario/characters.h"

#include <algorithm>
#include <iterator>

namespace vornal::script {
namespace {

#include "scenario/character_table.inc"

constexpr std::uint32_t kClassBits = 4;

// A mark after these combines with nothing the reader sees.
constexpr bool startsNothing(char32_t code) {
  return code == ' ' || code == '\t' || code == '"';
}

}  // namespace

CharacterClass classOf(char32_t code) {
  // ASCII, nearly every character a scenario holds, without the search: the table's first three runs.
  if (code < 0x80) return code < 0x20 || code == 0x7f ? CharacterClass::control : CharacterClass::printable;
  // Each run packs its first code point above four bits of class. Filling those bits with ones
  // puts the key at or above a run starting exactly at code: for U+0300 the key is 0x300F, and a
  // combining run starting there is 0x3008. The entry before the first greater one is therefore
  // the run that holds code, which needs the table sorted.
  const std::uint32_t key = (static_cast<std::uint32_t>(code) << kClassBits) | ((1u << kClassBits) - 1);
  const auto* run = std::upper_bound(std::begin(kCharacterRuns), std::end(kCharacterRuns), key);
  return static_cast<CharacterClass>(*(run - 1) & ((1u << kClassBits) - 1));
}

Utf8Character characterAt(std::string_view text, std::size_t i) {
  // i must lie inside text; only the bytes after the lead are checked against the end.
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  // 0xc0 and 0xc1 are left out because they could only begin overlong forms.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2, code = lead & 0x1fu, smallest = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3, code = lead & 0x0fu, smallest = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4, code = lead & 0x07u, smallest = 0x10000;
  } else {
    return {};
  }
  for (std::size_t k = 1; k < length; ++k) {
    // Past the end a zero stands in, which fails the continuation test, so a character cut short
    // is refused without reading beyond text.
    const auto next = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
    if ((next & 0xc0u) != 0x80) return {};
    // Each continuation byte adds six bits: e2 82 ac goes 0x2, 0x82, 0x20ac.
    code = (code << 6) | (next & 0x3fu);
  }
  if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return {};
  return {code, length};
}

std::string codePointName(char32_t code) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  // Pads to four digits, so 0x41 gives U+0041, while larger codes keep all of theirs.
  for (auto c = static_cast<std::uint32_t>(code); c != 0 || digits.size() < 4; c >>= 4)
    digits.insert(digits.begin(), kDigits[c & 0xfu]);
  return "U+" + digits;
}

std::string escapedByte(unsigned char byte) {
  static constexpr char kDigits[] = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xfu]};
}

std::string escapedText(std::string_view text) {
  std::string out;
  bool afterBase = false;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character c = characterAt(text, i);
    if (c.length == 0) {
      out += escapedByte(static_cast<unsigned char>(text[i]));
      afterBase = false;
      // Moves one byte only, so a valid character right after a bad byte is still found.
      ++i;
      continue;
    }
    const CharacterClass cls = classOf(c.code);
    const bool shows = cls == CharacterClass::printable || (cls == CharacterClass::combining && afterBase);
    if (shows) {
      out.append(text.substr(i, c.length));
    } else if (c.code < 0x80) {
      out += escapedByte(static_cast<unsigned char>(c.code));
    } else {
      out += '<' + codePointName(c.code) + '>';
    }
    // A mark that shows leaves this true, so several can stack on one base; after an escaped
    // character a mark is escaped too.
    afterBase = shows && !startsNothing(c.code);
    i += c.length;
  }
  return out;
}

}  // namespace vornal::script
