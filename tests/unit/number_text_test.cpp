/*
 * Checks that generalText writes a decimal comma, rounds to the given significant digits and drops
 * trailing zeros and exponents.
 */
#include <gtest/gtest.h>

#include "model/number_text.h"

namespace vornal {
namespace {

TEST(GeneralText, ItalianFormWithoutExponent) {
  struct Case {
    double value;
    int digits;
    const char* text;
  };
  // At 7 digits 123456789 rounds to 1234568 and two filling zeros; 0.05f hides its float error.
  const Case cases[] = {
      {1.25, 7, "1,25"},
      {300, 7, "300"},
      {0.05f, 7, "0,05"},
      {181.4f, 7, "181,4"},
      {-25, 7, "-25"},
      {0, 7, "0"},
      {9.99999999999998, 15, "9,99999999999998"},
      {12.99999999999997, 15, "13"},  // 15 significant digits round it up
      {0.30000000000000004, 15, "0,3"},
      {1e-7, 7, "0,0000001"},
      {123456789.0, 7, "123456800"},
      {-0.5, 15, "-0,5"},
      {110.00000000000001, 15, "110"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(generalText(c.value, c.digits), c.text) << c.value;
}

}  // namespace
}  // namespace vornal
