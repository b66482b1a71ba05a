// What the scenario runner reads and writes: values of expressions as the language shows them, the error a
// line cannot get past, and the number conversions every command shares.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vornal::script {

// A line the runner cannot carry out; the message says why, without the FILE:LINE: prefix.
class ScriptError : public std::runtime_error {
 public:
  explicit ScriptError(const std::string& message) : std::runtime_error(message), message_(message) {}

  // The whole message; what() would end it at the first NUL byte.
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// The value of an expression. Quoted values are texts, shown in double quotes; the others are shown as
// they are (numbers, colours, True/False, names).
struct Value {
  std::string text;
  bool quoted = false;

  std::string shown() const;
};

Value textValue(std::string text);
Value plainValue(std::string text);

// A text in double quotes, with \ and " escaped so that the lexer reads it back unchanged.
std::string quoteText(std::string_view text);

// A word or text of the script as a message echoes it: escaped as escapedText does (\x0c, <U+200B>), and one
// longer than kLongestEcho characters cut, with its full length stated: abcd... (10485760 characters).
constexpr std::size_t kLongestEcho = 64;
std::string echoWord(std::string_view word);
std::string echoText(std::string_view text);  // the same, in double quotes as quoteText writes them

// kLongestEcho characters of text from character number from, "..." on each side where it is cut, and its
// full length when cut: "...bcd..." (10485760 characters). echoWord and echoText are echoPart from 0.
std::string echoPart(std::string_view text, bool quoted, std::size_t from);
// Where to start echoing two texts so that their first difference shows (0 when both fit whole).
std::size_t echoStartAround(std::string_view a, std::string_view b);

// Number text: single precision with %.9g, double with %.17g, whole numbers in decimal.
std::string singleValueText(float value);
std::string doubleValueText(double value);
std::string shortValueText(double value);    // %.9g: twips, font sizes, surface coordinates
std::string boolText(bool value);            // True / False
std::string colorText(std::uint32_t color);  // &H and 8 upper-case hex digits

// The whole of text as a finite number (a leading + allowed); nothing when it is not one.
std::optional<double> parseNumber(std::string_view text);
// The whole of text as a whole number in decimal; nothing when it is not one or lies outside long long.
std::optional<long long> parseWhole(std::string_view text);

// The same, raising ScriptError naming what was being read when the text is not a number or lies
// outside [min, max].
double requireNumber(std::string_view text, std::string_view what);
long long requireWhole(std::string_view text, std::string_view what, long long min, long long max);

// "name[2][5]" -> name "name", indices {2, 5}. Raises ScriptError when the brackets are malformed or an
// index is not a whole number.
struct IndexedName {
  std::string_view name;
  std::vector<long long> indices;
};
IndexedName splitIndices(std::string_view text);

// Raises ScriptError unless 0 <= index < size.
std::size_t checkIndex(long long index, std::size_t size, std::string_view what);

}  // namespace vornal::script
