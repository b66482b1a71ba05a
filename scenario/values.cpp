/*
 * Converts between the text of a script and the values behind it, and shortens long texts for
 * messages. Numbers go out through to_chars and come in through from_chars, so neither depends on
 * the locale. The parse functions answer with an empty optional; the require functions wrap them
 * and raise ScriptError with the text echoed. Echo lengths and cuts are counted in UTF-8
 * characters, not bytes, so that a cut does not split a character.
 */
#include "scenario/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "scenario/characters.h"

namespace vornal::script {
namespace {

constexpr bool isContinuationByte(unsigned char c) {
  // A UTF-8 continuation byte has the form 10xxxxxx: 0xA9 masks to 0x80, while the lead byte 0xC3
  // masks to 0xC0 and ASCII to 0x00 or 0x40.
  return (c & 0xc0) == 0x80;
}

std::size_t characterCount(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text)
    n += isContinuationByte(static_cast<unsigned char>(c)) ? 0 : 1;
  return n;
}

// The byte offset of character number n of text, or text.size() when it has fewer.
std::size_t offsetOfCharacter(std::string_view text, std::size_t n) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For the bytes C3 A9 61 and n = 1, C3 is character 0, A9 is skipped and the result is offset
    // 2.
    if (isContinuationByte(static_cast<unsigned char>(text[i]))) continue;
    if (characters == n) return i;
    ++characters;
  }
  return text.size();
}

std::string fullLength(std::string_view text) {
  return " (" + std::to_string(characterCount(text)) + " characters)";
}

template <typename T>
std::string generalText(T value, int precision) {
  // Ample for precision 17: a double such as -1.7976931348623157e+308 takes 24 characters.
  char buffer[64];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string Value::shown() const {
  return quoted ? quoteText(text) : text;
}

Value textValue(std::string text) {
  return {std::move(text), true};
}
Value plainValue(std::string text) {
  return {std::move(text), false};
}

std::string quoteText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

std::string echoPart(std::string_view text, bool quoted, std::size_t from) {
  const std::size_t begin = offsetOfCharacter(text, from);
  // The second offset is counted from begin. Cutting comes before quoting and escaping, so the
  // limit applies to the text's own characters and the echoed form can be longer.
  const std::size_t end = begin + offsetOfCharacter(text.substr(begin), kLongestEcho);
  const std::string_view part = text.substr(begin, end - begin);
  const std::string before = begin > 0 ? "..." : "";
  const std::string after = end < text.size() ? "..." : "";
  std::string out = quoted ? escapedText(quoteText(part)) : escapedText(part);
  if (quoted) {
    // The dots go inside the quotes, just after the opening and just before the closing one; this
    // needs escapedText to leave both quotes as they are.
    out.insert(1, before);
    out.insert(out.size() - 1, after);
  } else {
    out = before + out + after;
  }
  if (begin > 0 || end < text.size()) out += fullLength(text);
  return out;
}

std::string echoWord(std::string_view word) {
  return echoPart(word, false, 0);
}

std::string echoText(std::string_view text) {
  return echoPart(text, true, 0);
}

std::size_t echoStartAround(std::string_view a, std::string_view b) {
  // With C3 A9 against C3 A8 the shared C3 counts one character, then the mismatch falls on
  // continuation bytes and the decrement below brings differ back to 0.
  std::size_t differ = 0;  // in characters
  std::size_t i = 0;
  for (; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
    differ += isContinuationByte(static_cast<unsigned char>(a[i])) ? 0 : 1;
  // A difference inside a character belongs to the whole character.
  if (i < a.size() && i < b.size() &&
      (isContinuationByte(static_cast<unsigned char>(a[i])) ||
       isContinuationByte(static_cast<unsigned char>(b[i]))))
    --differ;
  const std::size_t longest = std::max(characterCount(a), characterCount(b));
  if (longest <= kLongestEcho) return 0;
  // Keeps up to 32 shared characters ahead of the difference. In texts of 500 characters a
  // difference at 100 starts the echo at 68; one at 490 would start it at 458, but min holds it at
  // 436 so that 64 characters remain.
  const std::size_t from = differ > kLongestEcho / 2 ? differ - kLongestEcho / 2 : 0;
  return std::min(from, longest - kLongestEcho);
}

// %.9g and %.17g without the C locale's say: to_chars never writes a decimal comma.
std::string singleValueText(float value) {
  return shortValueText(value);
}
std::string doubleValueText(double value) {
  return generalText(value, 17);
}
std::string shortValueText(double value) {
  return generalText(value, 9);
}

std::string boolText(bool value) {
  return value ? "True" : "False";
}

std::string colorText(std::uint32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "&H";
  // Takes the nibbles from the top down, so leading zeros stay: 0x00C0C0C0 becomes &H00C0C0C0.
  for (int shift = 28; shift >= 0; shift -= 4)
    out += kDigits[(color >> shift) & 0xFu];
  return out;
}

std::optional<double> parseNumber(std::string_view text) {
  // from_chars takes no leading plus, so one is removed here. Without the look at text[1], "+-5"
  // would be read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses trailing characters, as in "12x"; isfinite refuses "inf" and "nan", which
  // from_chars accepts.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> parseWhole(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

double requireNumber(std::string_view text, std::string_view what) {
  const std::optional<double> value = parseNumber(text);
  if (!value) throw ScriptError(std::string(what) + ": " + echoText(text) + " is not a finite number");
  return *value;
}

long long requireWhole(std::string_view text, std::string_view what, long long min, long long max) {
  const std::optional<long long> value = parseWhole(text);
  if (!value) {
    // A whole number too long for any field still reads as out of range, not as malformed.
    const std::optional<double> number = parseNumber(text);
    // 9e18 lies just below the largest long long, about 9.22e18. "1e3" is whole but small, so it
    // is still reported as not a whole number.
    if (number && std::trunc(*number) == *number && std::fabs(*number) > 9e18) {
      throw ScriptError(std::string(what) + ": " + echoWord(text) + " is outside " + std::to_string(min) +
                        ".." + std::to_string(max));
    }
    throw ScriptError(std::string(what) + ": " + echoText(text) + " is not a whole number");
  }
  if (*value < min || *value > max) {
    throw ScriptError(std::string(what) + ": " + std::to_string(*value) + " is outside " +
                      std::to_string(min) + ".." + std::to_string(max));
  }
  return *value;
}

IndexedName splitIndices(std::string_view text) {
  IndexedName out;
  const std::size_t open = text.find('[');
  // name is a view into text, so the caller's characters must outlive the result. It is empty when
  // text starts with a bracket.
  out.name = text.substr(0, open);
  if (open == std::string_view::npos) {
    if (text.find(']') != std::string_view::npos) throw ScriptError("unmatched ] in " + echoWord(text));
    return out;
  }
  std::string_view rest = text.substr(open);
  // Each round takes one bracketed group off the front: [2][5], then [5], then nothing. In a[1]b
  // the leftover b is not a bracket and throws.
  while (!rest.empty()) {
    const std::size_t close = rest.find(']');
    if (rest.front() != '[' || close == std::string_view::npos) {
      throw ScriptError("malformed index in " + echoWord(text) + " (write NAME[I])");
    }
    const std::string_view inside = rest.substr(1, close - 1);
    const std::optional<long long> index = parseWhole(inside);
    if (!index) {
      throw ScriptError("index " + echoText(inside) + " in " + echoWord(text) + " is not a whole number");
    }
    out.indices.push_back(*index);
    rest.remove_prefix(close + 1);
  }
  return out;
}

std::size_t checkIndex(long long index, std::size_t size, std::string_view what) {
  // The sign is tested first, so the cast sees only values it leaves unchanged. A size of 0 has
  // its own wording because size - 1 would wrap.
  if (index < 0 || static_cast<unsigned long long>(index) >= size) {
    throw ScriptError("index " + std::to_string(index) + " outside " + std::string(what) +
                      (size == 0 ? " (it has no entries)" : " (0.." + std::to_string(size - 1) + ")"));
  }
  return static_cast<std::size_t>(index);
}

}  // namespace vornal::script
