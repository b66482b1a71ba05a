/*
 * Turns a number into plain decimal text with a comma by taking the digits and exponent from its
 * scientific form and placing the separator by hand, so the locale plays no part.
 */
#include "model/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace vornal {

std::string generalText(double value, int significantDigits) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  if (value == 0) return "0";

  // The shortest exact decimal of the rounded value comes from the scientific form: d.ddddde±x.
  char buffer[64];
  // The precision counts digits after the first one, hence the minus one. 1234.5 at seven digits
  // gives 1.234500e+03.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                    significantDigits - 1);
  const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
  const std::size_t e = scientific.find('e');
  const bool negative = scientific.front() == '-';
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
  // At least one digit is kept. 1234500 becomes 12345.
  while (digits.size() > 1 && digits.back() == '0')
    digits.pop_back();

  std::string out = negative ? "-" : "";
  // Exponent 3 puts the comma after four digits: 1234,5. For 0.05 the result is -1, so one zero
  // goes between "0," and the 5.
  const int pointAfter = exponent + 1;  // digits before the decimal separator
  if (pointAfter <= 0) {
    out += "0,";
    out.append(static_cast<std::size_t>(-pointAfter), '0');
    out += digits;
  } else if (pointAfter >= static_cast<int>(digits.size())) {
    out += digits;
    out.append(static_cast<std::size_t>(pointAfter) - digits.size(), '0');
  } else {
    out += digits.substr(0, static_cast<std::size_t>(pointAfter));
    out += ',';
    out += digits.substr(static_cast<std::size_t>(pointAfter));
  }
  return out;
}

}  // namespace vornal
