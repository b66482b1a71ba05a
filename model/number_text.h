// The general conversion of numbers to text, in the Italian form the captions are written for (decimal
// comma) whatever the process locale: no leading blank, no exponent, no trailing zeros or separator.
#pragma once

#include <string>

namespace vornal {

inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// value rounded to significantDigits significant digits, written in plain decimal form.
std::string generalText(double value, int significantDigits);

inline std::string singleText(float value) {
  return generalText(value, kSingleDigits);
}
inline std::string doubleText(double value) {
  return generalText(value, kDoubleDigits);
}

}  // namespace vornal
