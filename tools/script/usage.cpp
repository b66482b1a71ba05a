/*
 * Writes the short usage, the full help and the manual page. The lists of options, exit statuses,
 * commands, control properties and state fields come from tables and functions shared with the
 * rest of the program, so help and manual name the same things. For the terminal, text passes
 * through writeWrapped, which fits it to kHelpWidth; for the manual, a page template is copied and
 * its marker lines are replaced by roff built from the same lists.
 */
#include "tools/script/usage.h"

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "session/state_fields.h"
#include "tools/script/control_expressions.h"

namespace vornal::script {
namespace {

// Where the meaning of an option, a command or an exit status starts in the help text.
constexpr std::size_t kMeaningColumn = 28;

// Splits at spaces and drops the empty pieces, so "a  b" gives two words and leading blanks in a
// text vanish. The views point into text, which has to outlive them. With no space left, find
// gives npos, min turns it into the text's size, and the loop ends after that word.
std::vector<std::string_view> wordsOf(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t end = std::min(text.find(' ', i), text.size());
    if (end > i) words.push_back(text.substr(i, end - i));
    i = end + 1;
  }
  return words;
}

// head, then the words of text filling lines of at most kHelpWidth characters, each after the first indented
// by indent; head on a line of its own when it reaches into the text's column.
void writeWrapped(std::ostream& out, std::string_view head, std::string_view text, std::size_t indent) {
  std::string line(head);
  // The head needs at least one blank before the text. With an indent of 28, a head of 27
  // characters shares its line with the text, while one of 28 is written alone and the text starts
  // on the next line.
  if (!line.empty() && line.size() + 1 > indent) {
    out << line << '\n';
    line.clear();
  }
  // Pads the head, or a line just emptied, with spaces up to the text's column.
  line.resize(indent, ' ');
  bool lineHasWord = false;
  for (const std::string_view word : wordsOf(text)) {
    // A line breaks only when it already holds a word, so a word too long for the width gets a
    // line to itself instead of producing empty lines.
    if (lineHasWord && line.size() + 1 + word.size() > kHelpWidth) {
      out << line << '\n';
      line.assign(indent, ' ');
      lineHasWord = false;
    }
    if (lineHasWord) line += ' ';
    line += word;
    lineHasWord = true;
  }
  // Runs for an empty text too, so a head without a meaning is still printed.
  out << line << '\n';
}

// Joins the words with single spaces and lets writeWrapped break them again, indented by 4.
void writeWords(std::ostream& out, const std::vector<std::string_view>& words) {
  std::string text;
  for (const std::string_view word : words) {
    if (!text.empty()) text += ' ';
    text += word;
  }
  writeWrapped(out, "", text, 4);
}

// An option without a short name gets six spaces, the width of "  -x, ", so that the long names
// line up.
std::string optionTerm(const OptionHelp& option) {
  std::string term = option.shortName != '\0' ? std::string("  -") + option.shortName + ", " : "      ";
  term += "--";
  term += option.name;
  if (!option.value.empty()) {
    term += '=';
    term += option.value;
  }
  return term;
}

constexpr std::string_view kSynopsis = "vornal-script [OPTION]... FILE...";

// ---- roff

// text as roff shows it literally: backslashes and minus signs escaped.
std::string roffText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  return out;
}

// A usage in roff: the words the script writes as they are in bold, the places for values (upper case) in
// italics, brackets and bars in roman.
std::string roffUsage(std::string_view usage) {
  // Cuts the usage into runs of characters of one kind and sets each run in its font. "size N"
  // becomes \fBsize\fP, a plain space and \fIN\fP. The letter kind returns is also the roff font
  // name, which is why it can be put straight after \f.
  std::string out;
  std::size_t i = 0;
  while (i < usage.size()) {
    const auto kind = [](char c) {
      if (std::isupper(static_cast<unsigned char>(c))) return 'I';
      if (std::islower(static_cast<unsigned char>(c)) || c == '.' || c == '~') return 'B';
      return 'R';
    };
    const char k = kind(usage[i]);
    std::size_t end = i;
    // Starts at the character that gave k, so a run has at least one character and the outer loop
    // moves forward.
    while (end < usage.size() && kind(usage[end]) == k)
      ++end;
    const std::string part = roffText(usage.substr(i, end - i));
    out += k == 'R' ? part : std::string("\\f") + k + part + "\\fP";
    i = end;
  }
  return out;
}

// Puts each word on a source line of its own, with a comma after all but the last; roff fills the
// lines into one paragraph.
void writeRoffWords(std::ostream& out, const std::vector<std::string_view>& words) {
  for (std::size_t i = 0; i < words.size(); ++i)
    out << "\\fB" << roffText(words[i]) << "\\fP" << (i + 1 < words.size() ? ",\n" : "\n");
}

}  // namespace

void writeUsage(std::ostream& out) {
  out << "Usage: " << kSynopsis << "   (- reads standard input)\n"
      << "       vornal-script --help | --version\n"
      << "Plays scenario files against a headless console; --help lists the options,\n"
         "the commands of a scenario file and the exit statuses.\n";
}

// Sections come in a fixed order, and only the parts between the fixed texts depend on the tables.
void writeHelp(std::ostream& out) {
  out << "Usage: " << kSynopsis << "   (- reads standard input)\n\n";
  writeWrapped(out, "",
               "Plays each file as its own operator session on a headless console and checks what it "
               "shows, stopping at the first file that does not pass. On a terminal, a command that runs "
               "longer than about a second shows its progress on standard error.",
               0);
  out << "\nOptions:\n";
  for (const OptionHelp& option : kOptions)
    writeWrapped(out, optionTerm(option), option.meaning, kMeaningColumn);
  out << "\nExit status:\n";
  // The number shown is the enum's own value, the one the program exits with. "  3" is three
  // characters, so with an indent of 5 the meaning follows after two blanks.
  for (const ExitStatusHelp& status : kExitStatuses)
    writeWrapped(out, "  " + std::to_string(static_cast<int>(status.status)), status.meaning, 5);
  out << '\n';
  writeWrapped(out, "",
               "One command a line; # starts a comment; a text is written in double quotes (\\\" for a "
               "quote). A byte-order mark may start a file and a line may end in CR LF; control characters "
               "other than tabs, characters that print nothing and lines longer than 1 MiB are refused.",
               0);
  out << "\nCommands:\n";
  // A command with several ways of writing it gets one entry for each, with its own meaning.
  for (const CommandHelp& command : commandHelp()) {
    for (const CommandHelp::Form& form : command.forms)
      writeWrapped(out, "  " + form.usage, form.meaning, kMeaningColumn);
  }
  out << "\nExpressions:\n";
  writeWrapped(out, "",
               "  NAME.PROPERTY (a console control), Form1.NAME.PROPERTY (the selector's), PROPERTY one of",
               2);
  writeWords(out, controlPropertyNames());
  out << "  form.Caption  focus  windows  surface.count  surface[I]\n";
  writeWrapped(out, "",
               "  history.rows (rows the console's history holds), history[R][C] (the level of display beam "
               "C, 0..288, R ticks before the newest row, to the hundredth)",
               2);
  writeWrapped(
      out, "",
      "  contacts (how many are in the water), contact[N].range (km), .bearing, .course (degrees), "
      ".speed (knots), .snr (the ratio each hydrophone hears from it now, dB; without level, the range "
      "calculator's sonar equation at its range)",
      2);
  writeWrapped(out, "",
               "  state.FIELD, state.FIELD[I], state.coincidenceTable[K][I] (K from 1), FIELD one of", 2);
  writeWords(out, session::stateFieldNames());
}

// Copies page line by line. A list marker counts only when it is the entire line, with no blanks
// around it, and is replaced by generated roff; in other lines each @VERSION@ becomes version.
void writeManualPage(std::ostream& out, std::string_view page, std::string_view version) {
  std::size_t i = 0;
  while (i < page.size()) {
    const std::size_t end = std::min(page.find('\n', i), page.size());
    const std::string_view line = page.substr(i, end - i);
    // Steps over the newline. A page that ends in one gives no extra empty line, and a last line
    // without one is still written, with a newline added.
    i = end + 1;
    if (line == "@OPTIONS@") {
      for (const OptionHelp& option : kOptions) {
        out << ".TP\n";
        // The dashes are escaped by hand here, since only the name and the value go through
        // roffText.
        if (option.shortName != '\0') out << "\\fB\\-" << option.shortName << "\\fP, ";
        out << "\\fB\\-\\-" << roffText(option.name) << "\\fP";
        if (!option.value.empty()) out << "=\\fI" << roffText(option.value) << "\\fP";
        out << '\n' << roffText(option.meaning) << '\n';
      }
    } else if (line == "@COMMANDS@") {
      for (const CommandHelp& command : commandHelp()) {
        for (const CommandHelp::Form& form : command.forms)
          out << ".TP\n" << roffUsage(form.usage) << '\n' << roffText(form.meaning) << '\n';
      }
    } else if (line == "@PROPERTIES@") {
      writeRoffWords(out, controlPropertyNames());
    } else if (line == "@FIELDS@") {
      writeRoffWords(out, session::stateFieldNames());
    } else if (line == "@EXIT_STATUS@") {
      for (const ExitStatusHelp& status : kExitStatuses)
        out << ".TP\n.B " << static_cast<int>(status.status) << '\n' << roffText(status.meaning) << '\n';
    } else {
      std::string text(line);
      // 9 is the length of "@VERSION@". Replacing repeats until none is left, so a line may hold
      // it more than once.
      for (std::size_t at = text.find("@VERSION@"); at != std::string::npos; at = text.find("@VERSION@"))
        text.replace(at, 9, version);
      out << text << '\n';
    }
  }
}

}  // namespace vornal::script
