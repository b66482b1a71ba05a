// Names of parameterised test cases made from the words that tell the cases apart, so that every listing
// of a test program gives the same readable names, each one a `ctest -R` can pick.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/array_configuration.h"

namespace vornal {

inline void PrintTo(ArrayConfiguration configuration, std::ostream* os) {
  *os << nameOf(configuration);
}

namespace testing_support {

// The letters, digits and underscores of text; a sign is a word ("plus", "minus"), a decimal point or comma
// between digits "dot" or "comma", a control byte other than a tab or a line end (a CR is coded, so that CR
// LF and LF cases differ) or a non-ASCII byte its code ("xc2xb0" for a degree sign), and every other run of
// characters one underscore, at the ends too, so that " 1" and "1 " stay two names. A text of none of them is
// named by its length. A long name is cut and ends with a hash of the whole text, so that two cases that
// differ past the cut keep two names.
inline std::string caseName(std::string_view text) {
  constexpr std::size_t kLongest = 64;
  const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  std::string name;
  const auto separate = [&] {
    if (name.empty() || name.back() != '_') name += '_';
  };
  bool afterSign = false, inBytes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inBytes && static_cast<unsigned char>(c) < 0x7f &&
        (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n')) {
      inBytes = false;
      if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || digit(i)) separate();
    }
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || digit(i) || c == '_') {
      if (afterSign) separate();
      afterSign = false;
      name += c;
    } else if ((c == '.' || c == ',') && i > 0 && digit(i - 1) && digit(i + 1)) {
      name += c == '.' ? "dot" : "comma";
    } else if ((static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') ||
               static_cast<unsigned char>(c) >= 0x7f) {
      if (!name.empty() && name.back() != '_' && !inBytes) separate();
      char hex[4];
      std::snprintf(hex, sizeof hex, "x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
      name += hex;
      afterSign = false;
      inBytes = true;
      continue;
    } else if (c == '+' || c == '-') {
      if (!name.empty()) separate();
      name += c == '+' ? "plus" : "minus";
      afterSign = true;
    } else {
      separate();
      afterSign = false;
    }
  }
  if (name.find_first_not_of('_') == std::string::npos)
    return text.empty() ? "empty" : "blank_" + std::to_string(text.size());
  if (name.size() > kLongest) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : text)
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
    name = name.substr(0, kLongest - 9) + "_" + hex;
  }
  return name;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: a text parameter itself, any other as gtest prints it
// (its PrintTo).
struct PrintedName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    if constexpr (std::is_convertible_v<const Param&, std::string_view>) {
      return caseName(info.param);
    } else {
      return caseName(::testing::PrintToString(info.param));
    }
  }
};

}  // namespace testing_support
}  // namespace vornal
