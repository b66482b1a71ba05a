// vornal-manual-keys PAGE OUTPUT: writes the manual page PAGE to OUTPUT with its marker lines replaced by the
// program's rows: the key reference the console shows on F1, the options and the exit statuses that
// `vornal --help` prints, so that the page and the program never differ. Run by the build.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>

#include "app/application.h"
#include "app/program_options.h"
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
  const std::pair<const char*, std::string> lists[] = {
      {".\\\" key reference", vornal::manual::roffKeyList(application.selector.keyHelp)},
      {".\\\" options", vornal::manual::roffOptions(vornal::kCommandLineOptions)},
      {".\\\" exit statuses", vornal::manual::roffExitStatuses(vornal::kExitStatuses)},
  };
  for (const auto& [marker, list] : lists) {
    if (!vornal::manual::insertKeyList(page, marker, list)) {
      std::cerr << "vornal-manual-keys: " << argv[1] << " has no line " << marker << "\n";
      return 1;
    }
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
