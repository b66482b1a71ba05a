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
  using std::runtime_error::runtime_error;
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
