// vornal-manual-keys PAGE OUTPUT: writes the manual page PAGE to OUTPUT with its key-list marker replaced by
// the rows of the key reference the console shows on F1, so that the two never differ. Run by the build.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "app/application.h"
#include "model/random_source.h"
#include "tools/manual/key_list.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vornal-manual-keys PAGE OUTPUT\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::cerr << "vornal-manual-keys: cannot read " << argv[1] << "\n";
    return 1;
  }
  vornal::RandomSource random;
  const vornal::Application application(random);
  if (!vornal::manual::insertKeyList(page, ".\\\" key reference",
                                     vornal::manual::roffKeyList(application.selector.keyHelp))) {
    std::cerr << "vornal-manual-keys: " << argv[1] << " has no line .\\\" key reference\n";
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << page;
  out.close();
  if (!out) {
    std::cerr << "vornal-manual-keys: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
