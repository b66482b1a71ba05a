// vornal-script-tables: what the build and the tests take from the runner's own tables.
//   manual TEMPLATE OUTPUT VERSION   writes the manual page from its template (options, commands,
//                                    properties, state fields, exit statuses)
//   commands                         prints the name of each command, one a line
//   words                            prints the words of the language a command line is made of, one a line:
//                                    the commands and the fixed words of their usages
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/script/usage.h"

namespace {

int writeManual(const char* templatePath, const char* outputPath, const char* version) {
  std::ifstream in(templatePath);
  std::stringstream page;
  page << in.rdbuf();
  if (!in) {
    std::cerr << templatePath << ": cannot read the template\n";
    return 1;
  }
  std::ofstream out(outputPath);
  vornal::script::writeManualPage(out, page.str(), version);
  out.close();
  if (!out) {
    std::cerr << outputPath << ": cannot write the manual page\n";
    return 1;
  }
  return 0;
}

bool allLowerCase(std::string_view word) {
  for (const char c : word) {
    if (c < 'a' || c > 'z') return false;
  }
  return !word.empty();
}

void printWords() {
  for (const vornal::script::CommandHelp& command : vornal::script::commandHelp()) {
    for (const vornal::script::CommandHelp::Form& form : command.forms) {
      std::string word;
      for (const char c : form.usage + ' ') {
        if (c != ' ' && c != '|') {
          word += c;
          continue;
        }
        if (allLowerCase(word)) std::cout << word << '\n';
        word.clear();
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "manual" && argc == 5) return writeManual(argv[2], argv[3], argv[4]);
  if (mode == "commands" && argc == 2) {
    for (const vornal::script::CommandHelp& command : vornal::script::commandHelp())
      std::cout << command.name << '\n';
    return std::cout.flush() ? 0 : 1;
  }
  if (mode == "words" && argc == 2) {
    printWords();
    return std::cout.flush() ? 0 : 1;
  }
  std::cerr << "usage: vornal-script-tables manual TEMPLATE OUTPUT VERSION | commands | words\n";
  return 2;
}
