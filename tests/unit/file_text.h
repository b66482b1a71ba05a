// A file's whole contents, for the tests of what the program writes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace vornal::testing_support {

inline std::string contentsOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace vornal::testing_support
