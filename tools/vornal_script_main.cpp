// vornal-script FILE...: plays scenario files against the headless console; exit 0 when every
// expectation held, 1 at the first failed one, 2 at a line that cannot be carried out.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/script/control_expressions.h"
#include "tools/script/interpreter.h"
#include "tools/script/state_fields.h"

namespace {

using vornal::script::Status;

// Words on indented lines of at most 100 characters.
void printWords(std::ostream& out, const std::vector<std::string_view>& words) {
  std::string line = "   ";
  for (const std::string_view word : words) {
    if (line.size() + 1 + word.size() > 100) {
      out << line << '\n';
      line = "   ";
    }
    line += ' ';
    line += word;
  }
  out << line << '\n';
}

void printHelp(std::ostream& out) {
  out << "usage: vornal-script FILE...   (- reads standard input)\n"
         "\n"
         "Plays each file as its own operator session on a headless console and checks what it shows.\n"
         "Exit status: 0 every expectation held; 1 at the first failed expectation\n"
         "(FILE:LINE: expected EXPR = WANT, got GOT); 2 at a line that cannot be carried out.\n"
         "\n"
         "One command a line; # starts a comment; a text is written in double quotes (\\\" for a quote).\n"
         "\n"
         "Commands:\n";
  for (const auto& [usage, meaning] : vornal::script::commandHelp()) {
    std::string padded(usage);
    padded.resize(std::max<std::size_t>(padded.size() + 2, 40), ' ');
    out << "  " << padded << meaning << '\n';
  }
  out << "\n"
         "Expressions:\n"
         "  NAME.PROPERTY (a console control), Form1.NAME.PROPERTY (the selector's), PROPERTY one of\n";
  printWords(out, vornal::script::controlPropertyNames());
  out << "  form.Caption  focus  windows  surface.count  surface[I]\n"
         "  state.FIELD, state.FIELD[I], state.coincidenceTable[K][I] (K from 1), FIELD one of\n";
  printWords(out, vornal::script::stateFieldNames());
}

Status runFile(const std::string& name) {
  vornal::script::ScriptRunner runner;
  if (name == "-") return vornal::script::runScript(runner, std::cin, name, std::cout, std::cerr);
  std::ifstream in(name);
  if (!in) {
    std::cerr << "vornal-script: cannot open " << name << '\n';
    return Status::unreadable;
  }
  return vornal::script::runScript(runner, in, name, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    printHelp(std::cerr);
    return static_cast<int>(Status::unreadable);
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      printHelp(std::cout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const Status status = runFile(argv[i]);
    if (status != Status::ok) return static_cast<int>(status);
  }
  return 0;
}
